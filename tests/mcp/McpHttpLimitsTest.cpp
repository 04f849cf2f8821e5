#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>
#include <deque>
#include <memory>

#include "mcp/McpHttpServer.h"
#include "mcp/RawHttpClient.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using namespace std::chrono_literals;
using testing::pumpUntil;
using testing::RawHttpClient;
using testing::rawRequest;

using testing::kAuth;
using testing::kPing;
using testing::kPong;
using testing::hostLine;
using testing::kToken;

std::shared_ptr<const McpServer> pingOnly() {
  return std::make_shared<const McpServer>(std::vector<McpTool>{});
}

quint16 portOf(const McpHttpServer& server) {
  return static_cast<quint16>(QUrl(*server.url()).port());
}

// A client socket that the test drives by hand and never reads from unless asked.
std::unique_ptr<QTcpSocket> openSocket(quint16 port) {
  auto socket = std::make_unique<QTcpSocket>();
  socket->connectToHost(QHostAddress::LocalHost, port);
  return socket;
}

// What the server sent since the last call; nothing once the socket is closed here.
QByteArray takeReceived(QTcpSocket& socket) {
  return socket.isOpen() ? socket.readAll() : QByteArray();
}

bool closedByServer(QTcpSocket& socket) {
  return pumpUntil([&] {
    takeReceived(socket);
    return socket.state() == QAbstractSocket::UnconnectedState;
  });
}

// Everything the server sent on the socket until it closed it.
QByteArray readUntilClosed(QTcpSocket& socket) {
  QByteArray received;
  pumpUntil([&] {
    received += takeReceived(socket);
    return socket.state() == QAbstractSocket::UnconnectedState;
  });
  return received + takeReceived(socket);
}

// The usual open-files limit of a desktop session (1024), for as long as it is held.
class DesktopOpenFilesLimit {
 public:
  DesktopOpenFilesLimit() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = std::min<rlim_t>(1024, saved_.rlim_max);
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DesktopOpenFilesLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
  DesktopOpenFilesLimit(const DesktopOpenFilesLimit&) = delete;
  DesktopOpenFilesLimit& operator=(const DesktopOpenFilesLimit&) = delete;

 private:
  rlimit saved_{};
};

TEST(McpHttpLimitsTest, ServesAGoodClientWhileTwoThousandBadConnectionsAreTried) {
  // Server and clients share this process's open files, as the planner shares them with
  // nothing: a server that accepted every bad connection would run out of them.
  const DesktopOpenFilesLimit desktop;
  McpHttpServer server(pingOnly(), QString::fromLatin1(kToken));
  ASSERT_TRUE(server.start());
  const quint16 port = portOf(server);
  const McpHttpLimits limits;

  // The bad clients: idle ones, ones trickling a head a byte at a time, ones holding 76 KiB of
  // unfinished head, and ones without a token. At most 600 are held open here at once: with as
  // many again on the server's side, that would pass the limit above.
  constexpr int kBadConnections = 2000;
  constexpr size_t kHeldAtOnce = 600;
  constexpr int kBurst = 40;
  const QByteArray bigUnfinishedHead = "POST /mcp HTTP/1.1\r\nX-Pad: " + QByteArray(76 * 1024, 'a');
  const QByteArray noToken = rawRequest(port, "POST", "/mcp", {}, kPing);
  std::deque<std::unique_ptr<QTcpSocket>> bad;
  int tried = 0;
  int goodServed = 0;
  qsizetype mostOpen = 0;
  while (tried < kBadConnections) {
    for (int i = 0; i < kBurst && tried < kBadConnections; ++i, ++tried) {
      auto socket = openSocket(port);
      switch (tried % 4) {
        case 0:
          break;
        case 1:
          socket->write("P");
          break;
        case 2:
          socket->write(bigUnfinishedHead);
          break;
        case 3:
          socket->write(noToken);
          break;
      }
      bad.push_back(std::move(socket));
      while (bad.size() > kHeldAtOnce) bad.pop_front();
    }
    // The good client arrives right behind the burst, before the server has seen any of it.
    RawHttpClient good(port);
    const auto reply = good.send(rawRequest(port, "POST", "/mcp", {kAuth}, kPing));
    ASSERT_TRUE(reply) << "after " << tried << " bad connections";
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, kPong);
    ++goodServed;
    // The tricklers send one more byte of their heads.
    for (auto& socket : bad) {
      if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0)
        socket->write("O");
      takeReceived(*socket);
    }
    mostOpen = std::max(mostOpen, server.openConnections());
  }
  EXPECT_EQ(goodServed, kBadConnections / kBurst);
  EXPECT_LE(mostOpen, limits.maxConnections);
  // The 76 KiB heads were answered and cut long before their end.
  auto big = openSocket(port);
  big->write(bigUnfinishedHead);
  const QByteArray answer = readUntilClosed(*big);
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 431 ")) << answer.toStdString();
  EXPECT_TRUE(answer.endsWith(R"({"error":"Request head too large"})")) << answer.toStdString();
}

TEST(McpHttpLimitsTest, AHeadPastItsLimitIsRefusedAndOneWithinItIsServed) {
  McpHttpServer server(pingOnly(), QString::fromLatin1(kToken));
  ASSERT_TRUE(server.start());
  const qsizetype limit = McpHttpLimits{}.headBytes;
  {
    const QByteArray pad = "X-Pad: " + QByteArray(limit - 400, 'p');
    RawHttpClient client(portOf(server));
    const auto reply = client.send(rawRequest(client.port(), "POST", "/mcp", {kAuth, pad}, kPing));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, kPong);
  }
  {
    // Complete, and sent in one piece, but too large all the same.
    const QByteArray pad = "X-Pad: " + QByteArray(limit, 'p');
    RawHttpClient client(portOf(server));
    const auto reply = client.send(rawRequest(client.port(), "POST", "/mcp", {kAuth, pad}, kPing));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 431);
    EXPECT_EQ(reply->header("Connection"), "close");
    EXPECT_TRUE(client.waitClosed());
  }
}

TEST(McpHttpLimitsTest, CutsHeadsBodiesAndKeptOpenConnectionsThatTakeTooLong) {
  McpHttpLimits limits;
  limits.headTime = 150ms;
  limits.bodyTime = 150ms;
  limits.idleTime = 150ms;
  McpHttpServer server(pingOnly(), QString::fromLatin1(kToken), limits);
  ASSERT_TRUE(server.start());
  const quint16 port = portOf(server);

  auto silent = openSocket(port);
  auto trickling = openSocket(port);
  trickling->write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  auto stalledBody = openSocket(port);
  stalledBody->write("POST /mcp HTTP/1.1\r\n" + hostLine(port) + "\r\n" + kAuth + "\r\nContent-Length: 100\r\n\r\n{\"id\"");
  RawHttpClient keptOpen(port);
  const auto served = keptOpen.send(rawRequest(port, "POST", "/mcp", {kAuth}, kPing));
  ASSERT_TRUE(served);
  EXPECT_EQ(served->body, kPong);

  // A client that never began a request is let go without a reply.
  EXPECT_EQ(readUntilClosed(*silent), QByteArray());
  const QByteArray headCut = readUntilClosed(*trickling);
  EXPECT_TRUE(headCut.startsWith("HTTP/1.1 408 ")) << headCut.toStdString();
  EXPECT_TRUE(headCut.endsWith(R"({"error":"Request head not received in time"})"));
  const QByteArray bodyCut = readUntilClosed(*stalledBody);
  EXPECT_TRUE(bodyCut.startsWith("HTTP/1.1 408 ")) << bodyCut.toStdString();
  EXPECT_TRUE(bodyCut.endsWith(R"({"error":"Request body not received in time"})"));
  EXPECT_TRUE(keptOpen.waitClosed());
  EXPECT_TRUE(pumpUntil([&] { return server.openConnections() == 0; }));
}

TEST(McpHttpLimitsTest, AtTheCapTheLongestWaitingGoesAndAuthorisedRequestsStay) {
  McpHttpLimits limits;
  limits.maxConnections = 3;
  McpHttpServer server(pingOnly(), QString::fromLatin1(kToken), limits);
  ASSERT_TRUE(server.start());
  const quint16 port = portOf(server);
  const auto settle = [&](qsizetype open) {
    return pumpUntil([&] { return server.openConnections() == open; });
  };
  const QByteArray authorisedHead = "POST /mcp HTTP/1.1\r\n" + hostLine(port) + "\r\n" + kAuth +
                                    "\r\nContent-Length: " + QByteArray::number(kPing.size()) +
                                    "\r\n\r\n{";

  auto first = openSocket(port);
  ASSERT_TRUE(settle(1));
  auto second = openSocket(port);
  second->write("POST /mcp HTTP/1.1\r\n");
  ASSERT_TRUE(settle(2));
  auto authorised = openSocket(port);
  authorised->write(authorisedHead);
  ASSERT_TRUE(settle(3));
  ASSERT_TRUE(pumpUntil([&] { return authorised->bytesToWrite() == 0; }));
  testing::drainEvents();

  // The idle first connection has waited longest: it makes room for the newcomer.
  auto fourth = openSocket(port);
  EXPECT_TRUE(closedByServer(*first));
  EXPECT_EQ(second->state(), QAbstractSocket::ConnectedState);
  // Then the unfinished head of the second.
  auto fifth = openSocket(port);
  EXPECT_TRUE(closedByServer(*second));
  EXPECT_EQ(server.openConnections(), 3);

  // The authorised request is never pushed out, and finishes normally.
  authorised->write(kPing.mid(1));
  QByteArray reply;
  ASSERT_TRUE(pumpUntil([&] {
    reply += takeReceived(*authorised);
    return reply.endsWith(kPong);
  }));
}

TEST(McpHttpLimitsTest, ANewcomerWaitsWhileEverySlotCarriesAnAuthorisedRequest) {
  McpHttpLimits limits;
  limits.maxConnections = 2;
  McpHttpServer server(pingOnly(), QString::fromLatin1(kToken), limits);
  ASSERT_TRUE(server.start());
  const quint16 port = portOf(server);
  const QByteArray authorisedHead = "POST /mcp HTTP/1.1\r\n" + hostLine(port) + "\r\n" + kAuth +
                                    "\r\nContent-Length: " + QByteArray::number(kPing.size()) +
                                    "\r\n\r\n{";
  std::vector<std::unique_ptr<QTcpSocket>> busy;
  for (int i = 0; i < 2; ++i) {
    busy.push_back(openSocket(port));
    busy.back()->write(authorisedHead);
  }
  ASSERT_TRUE(pumpUntil([&] { return server.openConnections() == 2; }));
  testing::drainEvents();
  // The newcomer's request waits in the queue: neither it nor a request in progress is cut.
  RawHttpClient newcomer(port);
  newcomer.write(rawRequest(port, "POST", "/mcp", {kAuth, "Connection: close"}, kPing));
  EXPECT_FALSE(pumpUntil([&] { return server.openConnections() > 2; }, 200));
  for (auto& socket : busy) EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
  EXPECT_TRUE(newcomer.connected());

  // Once one request is done and its client gone, the newcomer is served.
  busy.front()->write(kPing.mid(1));
  QByteArray reply;
  ASSERT_TRUE(pumpUntil([&] {
    reply += takeReceived(*busy.front());
    return reply.endsWith(kPong);
  }));
  busy.front()->close();
  const auto served = newcomer.nextReply();
  ASSERT_TRUE(served);
  EXPECT_EQ(served->body, kPong);
  EXPECT_LE(server.openConnections(), 2);
}

}  // namespace
}  // namespace nolvex
