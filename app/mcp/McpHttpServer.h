#pragma once
// The tool server's HTTP listener on 127.0.0.1: one endpoint, POST /mcp, behind a bearer token.

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <memory>
#include <optional>

#include "core/Result.h"
#include "mcp/McpHttpLimits.h"
#include "mcp/McpServer.h"

namespace nolvex {

class McpHttpConnection;

class McpHttpServer : public QObject {
  Q_OBJECT

 public:
  static constexpr quint16 kPreferredPort = 47815;

  McpHttpServer(std::shared_ptr<const McpServer> dispatcher, QString token,
                McpHttpLimits limits = {}, QObject* parent = nullptr);
  ~McpHttpServer() override;

  // Listens on the preferred port, or on a free one the system picks when that cannot be bound.
  // Does nothing when already listening.
  Status start();
  // Stops listening and cuts every open connection.
  void stop();
  // "http://127.0.0.1:<port>/mcp" while listening.
  std::optional<QString> url() const;
  // Connections open now; never more than the limits allow.
  qsizetype openConnections() const { return connections_.size(); }

 private:
  void acceptPending();
  // Cuts the connection that has waited longest without an authorised request in progress;
  // false when every open connection carries one.
  bool makeRoom();
  void drop(McpHttpConnection* connection);
  void forget(McpHttpConnection* connection);

  const std::shared_ptr<const McpServer> dispatcher_;
  const QString token_;
  const McpHttpLimits limits_;
  QTcpServer* listener_ = nullptr;
  QList<McpHttpConnection*> connections_;
};

}  // namespace nolvex
