#include "mcp/McpHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "mcp/McpHttpConnection.h"

namespace nolvex {
namespace {

// A listener whose sockets never read more than a chunk ahead, from the moment they are made: a
// connection waiting to be accepted holds no more than that of what its client sends.
class BoundedListener final : public QTcpServer {
 public:
  using QTcpServer::QTcpServer;

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    socket->setReadBufferSize(McpHttpConnection::kReadChunk);
    socket->setSocketDescriptor(descriptor);
    addPendingConnection(socket);
  }
};

}  // namespace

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
  auto* listener = new BoundedListener(this);
  listener->setListenBacklogSize(kListenBacklog);
  // The listener stops taking connections from the system once this many wait to be accepted.
  listener->setMaxPendingConnections(kAcceptBatch);
  if (!listener->listen(QHostAddress::LocalHost, kPreferredPort) &&
      !listener->listen(QHostAddress::LocalHost, 0)) {
    const QString error = listener->errorString();
    delete listener;
    return Status::failure(error);
  }
  listener_ = listener;
  connect(listener_, &QTcpServer::newConnection, this, [this] { scheduleAccept(); });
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

void McpHttpServer::scheduleAccept(std::chrono::milliseconds delay) {
  if (std::exchange(acceptScheduled_, true)) return;
  QTimer::singleShot(delay, this, &McpHttpServer::acceptPending);
}

void McpHttpServer::acceptPending() {
  acceptScheduled_ = false;
  // Worked out once a turn, before this turn's newcomers join: a newcomer is not cut in the turn
  // it came in.
  std::optional<std::vector<McpHttpConnection*>> yielding;
  size_t nextToYield = 0;
  int taken = 0;
  for (; taken < kAcceptBatch && listener_ && listener_->hasPendingConnections(); ++taken) {
    if (connections_.size() >= limits_.maxConnections) {
      if (!yielding) yielding = yieldingOrder();
      if (nextToYield == yielding->size()) break;
      McpHttpConnection* leaving = (*yielding)[nextToYield++];
      connections_.removeOne(leaving);
      drop(leaving);
    }
    auto* connection = new McpHttpConnection(listener_->nextPendingConnection(), *dispatcher_,
                                             token_, limits_, this);
    connections_.append(connection);
    connect(connection, &McpHttpConnection::finished, this,
            [this, connection] { forget(connection); });
  }
  // With no room now, a newcomer waits in the queue until a connection ends or gives way.
  if (listener_ && listener_->hasPendingConnections())
    scheduleAccept(taken == 0 ? kNoRoomRetry : std::chrono::milliseconds(0));
}

std::vector<McpHttpConnection*> McpHttpServer::yieldingOrder() const {
  struct Candidate {
    int rank;
    std::chrono::steady_clock::time_point since;
    McpHttpConnection* connection;
  };
  std::vector<Candidate> candidates;
  for (McpHttpConnection* connection : std::as_const(connections_)) {
    if (const std::optional<int> rank = connection->yieldRank())
      candidates.push_back({*rank, connection->waitingSince(), connection});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.since < b.since;
  });
  std::vector<McpHttpConnection*> order;
  order.reserve(candidates.size());
  for (const Candidate& candidate : candidates) order.push_back(candidate.connection);
  return order;
}

void McpHttpServer::drop(McpHttpConnection* connection) {
  disconnect(connection, nullptr, this, nullptr);
  connection->abort();
  connection->deleteLater();
}

void McpHttpServer::forget(McpHttpConnection* connection) {
  connections_.removeOne(connection);
  connection->deleteLater();
  // A newcomer may have been waiting for this room.
  if (listener_ && listener_->hasPendingConnections()) scheduleAccept();
}

}  // namespace nolvex
