#include "mcp/McpHttpServer.h"

#include <QHostAddress>

#include "mcp/McpHttpConnection.h"

namespace nolvex {

McpHttpServer::McpHttpServer(std::shared_ptr<const McpServer> dispatcher, QString token,
                             QObject* parent)
    : QObject(parent), dispatcher_(std::move(dispatcher)), token_(std::move(token)) {}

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
  for (McpHttpConnection* connection : std::exchange(connections_, {})) {
    disconnect(connection, nullptr, this, nullptr);
    connection->abort();
    connection->deleteLater();
  }
}

std::optional<QString> McpHttpServer::url() const {
  if (!listener_) return std::nullopt;
  return QStringLiteral("http://127.0.0.1:%1/mcp").arg(listener_->serverPort());
}

void McpHttpServer::acceptPending() {
  while (listener_ && listener_->hasPendingConnections()) {
    auto* connection =
        new McpHttpConnection(listener_->nextPendingConnection(), *dispatcher_, token_, this);
    connections_.append(connection);
    connect(connection, &McpHttpConnection::finished, this,
            [this, connection] { forget(connection); });
  }
}

void McpHttpServer::forget(McpHttpConnection* connection) {
  connections_.removeOne(connection);
  connection->deleteLater();
}

}  // namespace nolvex
