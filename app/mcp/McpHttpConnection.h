#pragma once
// One client connection of the tool server: reads its requests in turn and answers each, within
// the size and time limits of the server.

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

#include "net/HttpReply.h"
#include "net/HttpRequestReader.h"
#include "mcp/McpHttpLimits.h"
#include "mcp/McpServer.h"

class QTcpSocket;

namespace nolvex {

class McpHttpConnection : public QObject {
  Q_OBJECT

 public:
  // Largest request body served; a larger one is answered 413.
  static constexpr qsizetype kBodyLimit = 8 * 1024 * 1024;
  // Largest body of a refused request that is read and dropped to keep the connection open.
  static constexpr quint64 kDiscardLimit = 64 * 1024;
  // Bytes taken from the socket at a time, and the most the socket buffers before they are taken.
  static constexpr qsizetype kReadChunk = 16 * 1024;
  // Unsent reply bytes past which no further request is read until the client takes them.
  static constexpr qint64 kReplyBacklog = 1024 * 1024;

  // Takes ownership of the socket; the dispatcher must outlive the connection.
  McpHttpConnection(QTcpSocket* socket, const McpServer& dispatcher, QString token,
                    const McpHttpLimits& limits, QObject* parent);

  // Cuts the connection at once, dropping what is unanswered.
  void abort();
  // How readily the connection gives way to a newcomer at the connection cap, the lowest first:
  // one already closing, then one that never brought the token, then an agent's kept-open one.
  // Nothing while it must stay: it carries an authorised request, or bytes it has not read yet
  // (a request just sent, which may well be an agent's).
  std::optional<int> yieldRank() const;
  // When the connection entered its present state; of one rank, the earliest goes first.
  std::chrono::steady_clock::time_point waitingSince() const { return since_; }

 signals:
  void finished();

 private:
  enum class Phase {
    Head,     // waiting for or reading a request head
    Body,     // reading (or dropping) the body of a judged head
    Idle,     // kept open after a reply, waiting for the next request
    Working,  // a tool is at work on the request; nothing more is read until it answers
    Closing,  // the last reply is on its way; nothing more is read
  };

  void enter(Phase phase);
  // Whether the connection is reading the body of a request that passed the origin, host and
  // token rules, or a tool is at work on one.
  bool carriesAuthorisedRequest() const;
  void timedOut();
  void readAvailable();
  struct Refusal {
    int status;
    QString text;
    // Refused before its token was found good: a stranger, whose connection is closed at once.
    bool stranger;
  };
  // The refusal of a request by its head, or nothing to read its body.
  std::optional<Refusal> judgeHead() const;
  // Bytes the reader, the socket or the system holds that have not been judged yet.
  bool hasUnreadInput() const;
  void answerHead();
  void answerMessage();
  // Sends the reply to the message (202 without one) and goes on to the next request.
  void finishMessage(const std::optional<Json>& reply);
  // After a reply: the next request, or the end of the connection.
  void afterReply();
  void send(int status, const QByteArray& body);
  void fail(int status, const QString& text);
  void closeAfterReply(int status, const QString& text);
  void closeQuietly();
  HttpConnectionMode modeForReply() const;

  QTcpSocket* socket_;
  const McpServer& dispatcher_;
  const QString token_;
  const McpHttpLimits limits_;
  HttpRequestReader reader_;
  QTimer deadline_;
  Phase phase_ = Phase::Head;
  std::chrono::steady_clock::time_point since_;
  // The current request passed the head checks and its body is being read for the dispatcher.
  bool authorised_ = false;
  // The current request was already answered from its head; its body is being dropped.
  bool answered_ = false;
  // A request of this connection has passed the origin, host and token rules: an agent's.
  bool servedAgent_ = false;
};

}  // namespace nolvex
