#include "mcp/McpHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "mcp/McpHttpConnection.h"

namespace nolvex {

McpHttpServer::McpHttpServer(std::shared_ptr<const McpServer> dispatcher, QString token,
                             McpHttpLimits limits, QObject* parent)
    : QObject(parent),
      dispatcher_(std::move(dispatcher)),
      token_(std::move(token)),
      limits_(limits) {}

McpHttpServer::~McpHttpServer() {
  stop();
}

Status McpHttpServer::start() {
  if (listener_) return Status::success();
  auto* listener = new QTcpServer(this);
  if (!listener->listen(QHostAddress::LocalHost, kPreferredPort) &&
      !listener->listen(QHostAddress::LocalHost, 0)) {
    const QString error = listener->errorString();
    delete listener;
    return Status::failure(error);
  }
  listener_ = listener;
  connect(listener_, &QTcpServer::newConnection, this, &McpHttpServer::acceptPending);
  return Status::success();
}

void McpHttpServer::stop() {
  if (!listener_) return;
  QTcpServer* listener = std::exchange(listener_, nullptr);
  listener->close();
  listener->deleteLater();
  for (McpHttpConnection* connection : std::exchange(connections_, {})) drop(connection);
}

std::optional<QString> McpHttpServer::url() const {
  if (!listener_) return std::nullopt;
  return QStringLiteral("http://127.0.0.1:%1/mcp").arg(listener_->serverPort());
}

void McpHttpServer::acceptPending() {
  while (listener_ && listener_->hasPendingConnections()) {
    QTcpSocket* socket = listener_->nextPendingConnection();
    if (connections_.size() >= limits_.maxConnections && !makeRoom()) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto* connection = new McpHttpConnection(socket, *dispatcher_, token_, limits_, this);
    connections_.append(connection);
    connect(connection, &McpHttpConnection::finished, this,
            [this, connection] { forget(connection); });
  }
}

bool McpHttpServer::makeRoom() {
  McpHttpConnection* oldest = nullptr;
  for (McpHttpConnection* connection : std::as_const(connections_)) {
    if (connection->carriesAuthorisedRequest()) continue;
    if (!oldest || connection->waitingSince() < oldest->waitingSince()) oldest = connection;
  }
  if (!oldest) return false;
  connections_.removeOne(oldest);
  drop(oldest);
  return true;
}

void McpHttpServer::drop(McpHttpConnection* connection) {
  disconnect(connection, nullptr, this, nullptr);
  connection->abort();
  connection->deleteLater();
}

void McpHttpServer::forget(McpHttpConnection* connection) {
  connections_.removeOne(connection);
  connection->deleteLater();
}

}  // namespace nolvex
