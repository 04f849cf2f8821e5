#pragma once
// One client connection of the tool server: reads its requests in turn and answers each.

#include <QObject>
#include <QString>
#include <QTcpSocket>

#include "mcp/HttpReply.h"
#include "mcp/HttpRequestReader.h"
#include "mcp/McpServer.h"

namespace nolvex {

class McpHttpConnection : public QObject {
  Q_OBJECT

 public:
  // Largest request body served; a larger one is answered 413.
  static constexpr qsizetype kBodyLimit = 8 * 1024 * 1024;
  // Largest body of a refused request that is read and dropped to keep the connection open.
  static constexpr quint64 kDiscardLimit = 64 * 1024;

  // Takes ownership of the socket; the dispatcher must outlive the connection.
  McpHttpConnection(QTcpSocket* socket, const McpServer& dispatcher, QString token,
                    QObject* parent);

  // Cuts the connection at once, dropping what is unanswered.
  void abort();

 signals:
  void finished();

 private:
  void readAvailable();
  // The refusal of a request by its head (status and error text), or nothing to read its body.
  std::optional<std::pair<int, QString>> judgeHead() const;
  void answerHead();
  void answerMessage();
  void send(int status, const QByteArray& body);
  void fail(int status, const QString& text);
  void closeAfterReply(int status, const QString& text);
  HttpConnectionMode modeForReply() const;

  QTcpSocket* socket_;
  const McpServer& dispatcher_;
  const QString token_;
  HttpRequestReader reader_{kBodyLimit};
  // Set once a reply said the connection ends; nothing more is read.
  bool closing_ = false;
  // The current request was already answered from its head; its body is being dropped.
  bool answered_ = false;
};

}  // namespace nolvex
