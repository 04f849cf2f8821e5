/*
 * Serves scripted HTTP answers on a loopback port, driven by Qt signals and timers on the caller's
 * event loop. Each accepted socket gets an Exchange that its signal handlers share: readRequest
 * feeds it until a request is whole, records the request and picks an answer, respond writes that
 * answer in its shape, and streamMore carries on a chunked body as bytes drain. A connection gets
 * at most one answer. Nothing moves unless the event loop runs, so a test on the same thread waits
 * with spinUntil instead of blocking.
 */
#include "support/LoopbackHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>

#include "net/HttpRequestReader.h"

namespace nolvex::testing {
namespace {

constexpr qint64 kStreamChunkBytes = 64 * 1024;
constexpr qint64 kStreamBacklogBytes = 256 * 1024;
constexpr qsizetype kStandInHeadLimit = 64 * 1024;
constexpr qsizetype kStandInBodyLimit = 16 * 1024 * 1024;

QByteArray statusLine(int status) {
  // Any status but 200 gets the same filler phrase, as in "HTTP/1.1 404 Answer"; clients go by the
  // number.
  return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Answer") + "\r\n";
}

// The status line, the content type and the scripted headers.
QByteArray standInHead(const LoopbackHttpServer::Answer& answer) {
  QByteArray head = statusLine(answer.status) + "Content-Type: " + answer.contentType + "\r\n";
  for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
  return head;
}

}  // namespace

// The comparison is exact, so a name passed with capitals does not match a lower-cased one. Of
// repeated headers the first wins.
QByteArray LoopbackHttpServer::Request::header(const QByteArray& lowerName) const {
  for (const auto& [name, value] : headers) {
    if (name == lowerName) return value;
  }
  return {};
}

// Kept alive by the shared pointers in the socket's connections, so it lasts as long as the socket
// does. answered is set once a request has been read, before any delay; complete is set once the
// whole answer was handed to the socket, or when the connection ended.
struct LoopbackHttpServer::Exchange {
  QTcpSocket* socket = nullptr;
  HttpRequestReader reader{kStandInHeadLimit, kStandInBodyLimit};
  bool answered = false;
  bool complete = false;
  Answer answer;
  qint64 streamed = 0;
};

LoopbackHttpServer::LoopbackHttpServer() : listener_(new QTcpServer(this)) {
  // Port 0 lets the system choose a free port, which base() reads back from the listener. Take the
  // URL before close(), since a closed listener reports port 0.
  listener_->listen(QHostAddress::LocalHost, 0);
  connect(listener_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = listener_->nextPendingConnection()) {
      socket->setParent(this);
      auto exchange = std::make_shared<Exchange>();
      exchange->socket = socket;
      connect(socket, &QTcpSocket::readyRead, this, [this, exchange] { readRequest(*exchange); });
      connect(socket, &QTcpSocket::bytesWritten, this, [this, exchange] {
        if (exchange->answer.shape == Shape::Chunked && !exchange->complete) streamMore(*exchange);
      });
      connect(socket, &QTcpSocket::disconnected, this, [this, exchange] {
        // A client that leaves during the delay, or while a DeclaredOnly, Stalled or Silent answer
        // is pending, counts here, because none of those set complete. A Whole answer sets it
        // before closing and does not count.
        if (exchange->answered && !exchange->complete) ++abandoned_;
        exchange->complete = true;
        exchange->socket->deleteLater();
      });
    }
  });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QUrl LoopbackHttpServer::base() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(listener_->serverPort()));
}

void LoopbackHttpServer::answer(const QString& path, Answer answer) {
  answers_[path] = std::move(answer);
}

void LoopbackHttpServer::handleOthers(std::function<Answer(const Request&)> handler) {
  others_ = std::move(handler);
}

void LoopbackHttpServer::answerNext(const QString& path, Answer answer) {
  queued_[path].append(std::move(answer));
}

void LoopbackHttpServer::handle(const QString& path,
                                std::function<Answer(const Request&)> handler) {
  handlers_[path] = std::move(handler);
}

void LoopbackHttpServer::close() {
  listener_->close();
}

void LoopbackHttpServer::readRequest(Exchange& exchange) {
  exchange.reader.append(exchange.socket->readAll());
  // Bytes that follow the first request are still taken off the socket but get no answer.
  if (exchange.answered) return;
  HttpRequestReader::Event event = exchange.reader.next();
  // The body may have arrived together with the head, so the reader is asked again at once;
  // waiting for another readyRead could wait forever.
  if (event == HttpRequestReader::Event::HeadReady) event = exchange.reader.next();
  if (event == HttpRequestReader::Event::NeedMore) return;
  const HttpRequestHead& head = exchange.reader.head();
  const QString path = QString::fromUtf8(head.target);
  lastHeaders_.clear();
  // A repeated header keeps its last value here, while Request::header returns the first.
  for (const auto& [name, value] : head.headers) lastHeaders_[name] = value;
  recorded_.append(Request{head.method, path, head.headers, exchange.reader.takeBody()});
  ++total_;
  ++requests_[path];
  exchange.answered = true;
  // The order sets the precedence: a queued answer, then the path's handler, then its standing
  // answer, with handleOthers taking only paths that have none. With two answers queued, the third
  // request is the first to get past the queue. An unreadable request gets 400 and uses up no
  // queued answer.
  if (event != HttpRequestReader::Event::MessageComplete) {
    exchange.answer = Answer{400, "unreadable", Shape::Whole, 0, 0};
  } else if (auto queued = queued_.find(path); queued != queued_.end() && !queued->isEmpty()) {
    exchange.answer = queued->takeFirst();
  } else if (const auto handler = handlers_.constFind(path); handler != handlers_.cend()) {
    exchange.answer = (*handler)(recorded_.last());
  } else if (others_ && !answers_.contains(path)) {
    exchange.answer = others_(recorded_.last());
  } else {
    exchange.answer = answers_.value(path, Answer{404, "not here", Shape::Whole, 0, 0});
  }
  if (exchange.answer.delayMs <= 0) {
    respond(exchange);
    return;
  }
  QPointer<QTcpSocket> socket = exchange.socket;
  // The exchange is captured by reference and lives only as long as the socket's connections, so
  // the guarded pointer must be tested before the exchange is touched.
  QTimer::singleShot(exchange.answer.delayMs, this, [this, &exchange, socket] {
    if (socket && socket->state() == QAbstractSocket::ConnectedState) respond(exchange);
  });
}

void LoopbackHttpServer::respond(Exchange& exchange) {
  const Answer& answer = exchange.answer;
  QTcpSocket* socket = exchange.socket;
  switch (answer.shape) {
    case Shape::Whole:
      socket->write(standInHead(answer) +
                    "Content-Length: " + QByteArray::number(answer.body.size()) +
                    "\r\nConnection: close\r\n\r\n" + answer.body);
      exchange.complete = true;
      // The socket closes only after its pending bytes are written, so the body is not cut short.
      socket->disconnectFromHost();
      return;
    case Shape::Chunked:
      socket->write(standInHead(answer) + "Transfer-Encoding: chunked\r\n\r\n");
      streamMore(exchange);
      return;
    case Shape::DeclaredOnly:
      socket->write(standInHead(answer) +
                    "Content-Length: " + QByteArray::number(answer.declaredLength) + "\r\n\r\n");
      return;
    case Shape::Stalled:
      // A body of 10 bytes is declared as 20, which leaves the client waiting for the other 10.
      socket->write(standInHead(answer) + "Content-Length: " +
                    QByteArray::number(answer.body.size() * 2) + "\r\n\r\n" + answer.body);
      return;
    case Shape::Silent:
      return;
  }
}

// Fills the socket's buffer up to the backlog bound and returns; bytesWritten calls it again as
// the buffer drains, so a large body is not held in memory whole. With streamBytes at 150000 the
// chunks are 65536, 65536 and 18928 bytes, announced in hex as 10000, 10000 and 49f0.
void LoopbackHttpServer::streamMore(Exchange& exchange) {
  QTcpSocket* socket = exchange.socket;
  while (socket->state() == QAbstractSocket::ConnectedState &&
         socket->bytesToWrite() < kStreamBacklogBytes &&
         exchange.streamed < exchange.answer.streamBytes) {
    const qint64 size =
        std::min(kStreamChunkBytes, exchange.answer.streamBytes - exchange.streamed);
    socket->write(QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'w') + "\r\n");
    exchange.streamed += size;
    streamed_ += size;
  }
  if (exchange.streamed >= exchange.answer.streamBytes && !exchange.complete) {
    socket->write("0\r\n\r\n");
    exchange.complete = true;
    socket->disconnectFromHost();
  }
}

bool spinUntil(const std::function<bool()>& condition, int boundMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > boundMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Called outside a running event loop, processEvents leaves deferred deletions pending.
    // Delivering them here lets sockets passed to deleteLater really go while the test waits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace nolvex::testing
