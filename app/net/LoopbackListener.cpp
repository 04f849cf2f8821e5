/*
 * Serves each connection once: accept() records the socket in waiting_, serve() feeds its bytes to
 * an HttpRequestReader, and the first event other than NeedMore decides the reply. A finished head
 * goes to the handler as a LoopbackRequest; an oversized or malformed one gets a 400. waiting_
 * holds the sockets still owed a reply, which tells close() what to abort and the readyRead
 * handler what to ignore.
 */
#include "net/LoopbackListener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

#include "net/HttpReply.h"
#include "net/HttpRequestReader.h"

namespace nolvex {

namespace {

// A sign-in return is one short GET; anything larger is not one.
constexpr qsizetype kLoopbackHeadLimit = 16 * 1024;
// The reply goes out once the head is read, so no body byte is kept.
constexpr qsizetype kLoopbackBodyLimit = 0;

LoopbackRequest loopbackRequestOf(const HttpRequestHead& head) {
  LoopbackRequest request;
  request.method = head.method;
  request.target = head.target;
  request.path = head.path();
  const QList<QByteArray> hosts = head.values("host");
  if (hosts.size() == 1) {
    const QByteArray& host = hosts.first();
    // A port follows the last colon after any bracketed IPv6 address.
    const qsizetype bracket = host.lastIndexOf(']');
    const qsizetype colon = host.lastIndexOf(':');
    // "[::1]:8080" has its bracket at 4 and last colon at 5, giving port 8080; in "[::1]" the last
    // colon lies inside the brackets, so no port is read.
    if (colon > bracket && colon >= 0) {
      bool valid = false;
      const int port = host.mid(colon + 1).toInt(&valid);
      request.host = QString::fromLatin1(host.left(colon));
      // -2 marks a port that is present but unusable, as in "localhost:99999", apart from -1 for
      // none.
      request.hostPort = valid && port >= 0 && port <= 65535 ? port : -2;
    } else {
      request.host = QString::fromLatin1(host);
    }
  }
  const qsizetype mark = head.target.indexOf('?');
  if (mark >= 0) {
    QByteArray query = head.target.mid(mark + 1);
    if (const qsizetype fragment = query.indexOf('#'); fragment >= 0) query.truncate(fragment);
    request.query = QUrlQuery(QString::fromUtf8(query));
  }
  return request;
}

}  // namespace

LoopbackListener::LoopbackListener(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &LoopbackListener::accept);
  connect(server_, &QTcpServer::acceptError, this,
          [this](QAbstractSocket::SocketError) { emit failed(server_->errorString()); });
}

LoopbackListener::~LoopbackListener() {
  close();
}

Status LoopbackListener::listen() {
  if (!server_->listen(QHostAddress::LocalHost, 0)) return Status::failure(server_->errorString());
  return Status::success();
}

quint16 LoopbackListener::port() const {
  return server_->serverPort();
}

bool LoopbackListener::isListening() const {
  return server_->isListening();
}

void LoopbackListener::close() {
  server_->close();
  for (const QPointer<QTcpSocket>& socket : std::exchange(waiting_, {})) {
    // Null when the socket was already deleted after its client disconnected.
    if (socket) {
      socket->abort();
      socket->deleteLater();
    }
  }
}

void LoopbackListener::accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    // Recorded before serve(), whose handler ignores sockets missing from the list.
    waiting_.append(socket);
    serve(socket);
  }
}

void LoopbackListener::serve(QTcpSocket* socket) {
  auto reader = std::make_shared<HttpRequestReader>(kLoopbackHeadLimit, kLoopbackBodyLimit);
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QTcpSocket::readyRead, this, [this, socket, reader] {
    if (!waiting_.contains(socket)) return;
    reader->append(socket->readAll());
    const HttpRequestReader::Event event = reader->next();
    if (event == HttpRequestReader::Event::NeedMore) return;
    LoopbackReply reply;
    if (event == HttpRequestReader::Event::HeadReady ||
        event == HttpRequestReader::Event::MessageComplete) {
      reply = handler_(loopbackRequestOf(reader->head()));
    } else {
      reply.status = 400;
    }
    // Answered: the reply finishes on its own, even when the listener closes meanwhile.
    waiting_.removeAll(socket);
    // The server is the socket's parent and would delete it along with itself; from here the
    // disconnected signal deletes it.
    socket->setParent(nullptr);
    socket->write(httpReply(reply.status, reply.body, HttpConnectionMode::Close, reply.contentType,
                            reply.headers));
    // Closes only after the written bytes have been sent.
    socket->disconnectFromHost();
  });
}

}  // namespace nolvex
