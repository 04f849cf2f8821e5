#pragma once
// Test helper: a stand-in HTTP server on 127.0.0.1 that answers each path as a test scripts it
// (whole, streamed, declared but never sent, stalled or silent, with headers and a delay of its
// choosing) and records every request it read.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace nolvex::testing {

class LoopbackHttpServer final : public QObject {
  Q_OBJECT

 public:
  enum class Shape {
    Whole,         // the body with its length, then the connection closes
    Chunked,       // streamed in chunks without a declared length, up to streamBytes
    DeclaredOnly,  // a head declaring declaredLength, then nothing
    Stalled,       // a head declaring twice the body, the body, then nothing
    Silent,        // the request is read and never answered
  };
  struct Answer {
    int status = 200;
    QByteArray body;
    Shape shape = Shape::Whole;
    qint64 declaredLength = 0;
    qint64 streamBytes = 0;
    // Headers sent after the content type, in order.
    QList<std::pair<QByteArray, QByteArray>> headers = {};
    // How long the server waits after the request before it answers.
    int delayMs = 0;
    QByteArray contentType = "image/webp";
  };
  // A request as the server read it.
  struct Request {
    QByteArray method;
    QString target;
    // Header names in lower case, in the order sent.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& lowerName) const;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer() override;

  // "http://127.0.0.1:<port>"; paths without an answer get a 404.
  QUrl base() const;
  void answer(const QString& path, Answer answer);
  // Queued answers of a path go out one per request, in order, before its standing answer.
  void answerNext(const QString& path, Answer answer);
  // Requests to the path without a queued answer get the handler's answer to them.
  void handle(const QString& path, std::function<Answer(const Request&)> handler);
  // Requests to any other path get this handler's answer instead of a 404.
  void handleOthers(std::function<Answer(const Request&)> handler);
  // Stops listening: further connections are refused.
  void close();

  int requestCount(const QString& path) const { return requests_.value(path); }
  int totalRequests() const { return total_; }
  // Every request read, in order.
  const QList<Request>& requests() const { return recorded_; }
  // The header lines of the last request, names lower-cased.
  const QHash<QByteArray, QByteArray>& lastHeaders() const { return lastHeaders_; }
  // Answers whose connection the client closed before they were complete.
  int abandoned() const { return abandoned_; }
  // Bytes of streamed bodies written before the client hung up or the stream ended.
  qint64 streamedBytes() const { return streamed_; }

 private:
  struct Exchange;
  void readRequest(Exchange& exchange);
  void respond(Exchange& exchange);
  void streamMore(Exchange& exchange);

  QTcpServer* listener_;
  QHash<QString, Answer> answers_;
  QHash<QString, QList<Answer>> queued_;
  QHash<QString, std::function<Answer(const Request&)>> handlers_;
  std::function<Answer(const Request&)> others_;
  QHash<QString, int> requests_;
  QHash<QByteArray, QByteArray> lastHeaders_;
  QList<Request> recorded_;
  int total_ = 0;
  int abandoned_ = 0;
  qint64 streamed_ = 0;
};

// Runs the event loop until condition holds; false when it still does not after a generous
// bound (a guard against a hanging test, not a measure of speed).
bool spinUntil(const std::function<bool()>& condition, int boundMs = 10000);

}  // namespace nolvex::testing
