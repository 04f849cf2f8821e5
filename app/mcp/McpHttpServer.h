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
  // Connections taken from the system's queue in one turn of the event loop. Between turns the
  // loop reads what the connections already taken have sent, so a flood of newcomers can neither
  // hold the loop nor push out an agent's request before it is read.
  static constexpr int kAcceptBatch = 32;
  // Connections the system may queue before accepting them, as high as it allows by default: a
  // full queue drops an agent's attempt, which the agent's system tries again only a second
  // later.
  static constexpr int kListenBacklog = 4096;
  // How soon newcomers that found no room look again, besides whenever a connection ends.
  static constexpr std::chrono::milliseconds kNoRoomRetry{10};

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
  // Accepts waiting connections in a later turn of the event loop, after the delay.
  void scheduleAccept(std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  // Accepts at most kAcceptBatch connections, cutting connections that give way when at the
  // cap; those that find no room wait in the queue for a later turn.
  void acceptPending();
  // The open connections that may give way, the most readily first.
  std::vector<McpHttpConnection*> yieldingOrder() const;
  void drop(McpHttpConnection* connection);
  void forget(McpHttpConnection* connection);

  const std::shared_ptr<const McpServer> dispatcher_;
  const QString token_;
  const McpHttpLimits limits_;
  QTcpServer* listener_ = nullptr;
  QList<McpHttpConnection*> connections_;
  bool acceptScheduled_ = false;
};

}  // namespace nolvex
