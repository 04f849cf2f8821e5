// A tool that waits for work elsewhere answers its own request later, in order with the requests
// behind it on the same connection, and a client that leaves meanwhile costs nothing.

#include <gtest/gtest.h>

#include <QTimer>
#include <QUrl>

#include "mcp/McpHttpServer.h"
#include "mcp/RawHttpClient.h"
#include "mcp/RpcInvalidParams.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using testing::kAuth;
using testing::RawHttpClient;
using testing::rawRequest;

// Gives one tool that answers through a finish callback and one that returns its text at once. The
// slow one keeps the counter's address, so the counter must outlive any timer still running.
std::vector<McpTool> waitingTools(int* finished) {
  McpTool slow{"slow_echo",
               "Echoes after a while.",
               Json{{"type", "object"}},
               {},
               [finished](const Json& args, McpToolFinish finish) {
                 // Thrown before the timer starts, so a refusal comes without a wait and never
                 // raises the counter.
                 if (args.contains("refuse")) throw RpcInvalidParams(QStringLiteral("No."));
                 // The handler has returned by the time the timer fires, so the arguments and the
                 // callback are captured by value.
                 QTimer::singleShot(50, [args, finish, finished] {
                   ++*finished;
                   finish({McpToolOutcome::Kind::reply, fromUtf8(args.dump())});
                 });
               }};
  McpTool quick{"get_echo", "Echoes its arguments.", Json{{"type", "object"}},
                [](const Json& args) { return dumpJson(args); }};
  return {slow, quick};
}

QByteArray callBody(int id, const char* tool, const Json& args) {
  return QByteArray::fromStdString(Json{{"jsonrpc", "2.0"},
                                        {"id", id},
                                        {"method", "tools/call"},
                                        {"params", {{"name", tool}, {"arguments", args}}}}
                                       .dump());
}

class WaitingToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }
  // Draining after the stop lets leftover events run while the counter and the server still exist.
  void TearDown() override {
    server.stop();
    testing::drainEvents();
  }
  quint16 port() const { return static_cast<quint16>(QUrl(*server.url()).port()); }

  // Declared before the server, whose tools hold its address: members are destroyed in reverse
  // order, so the counter goes last.
  int finished = 0;
  McpHttpServer server{std::make_shared<const McpServer>(waitingTools(&finished)),
                       QString::fromLatin1(testing::kToken)};
};

TEST_F(WaitingToolsTest, PipelinedRequestsAreAnsweredInOrderAfterTheWait) {
  RawHttpClient client(port());
  // All three go out in one write. The second and third could be answered at once, but must wait
  // behind the first, which takes 50 ms.
  client.write(rawRequest(port(), "POST", "/mcp", {kAuth}, callBody(1, "slow_echo", {{"n", 1}})) +
               rawRequest(port(), "POST", "/mcp", {kAuth}, callBody(2, "get_echo", {{"n", 2}})) +
               rawRequest(port(), "POST", "/mcp", {kAuth}, callBody(3, "slow_echo", {{"refuse", true}})));
  const auto first = client.nextReply();
  const auto second = client.nextReply();
  const auto third = client.nextReply();
  ASSERT_TRUE(first && second && third);
  // The whole body is compared as text, so the order of its keys counts too. The echoed arguments
  // are a string inside the JSON, hence the escaped quotes.
  EXPECT_EQ(
      first->body,
      R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{\"n\":1}"}],"isError":false}})");
  EXPECT_EQ(
      second->body,
      R"({"jsonrpc":"2.0","id":2,"result":{"content":[{"type":"text","text":"{\"n\":2}"}],"isError":false}})");
  EXPECT_EQ(
      third->body,
      R"({"jsonrpc":"2.0","id":3,"result":{"content":[{"type":"text","text":"No."}],"isError":true}})");
}

TEST_F(WaitingToolsTest, AClientThatLeavesDuringTheWaitIsNotAnswered) {
  {
    RawHttpClient leaving(port());
    leaving.write(rawRequest(port(), "POST", "/mcp", {kAuth}, callBody(1, "slow_echo", {{"n", 1}})));
    // The condition never holds, so this only runs the event loop for a short while, letting the
    // request reach the server before the block's end destroys the client.
    ASSERT_TRUE(testing::pumpUntil([] { return false; }, 10) == false);
  }
  // The tool still runs to its end with its client gone; finish() follows the count in the same
  // timer callback, so it has been called by now as well.
  ASSERT_TRUE(testing::pumpUntil([this] { return finished == 1; }));
  RawHttpClient next(port());
  // A ping from a new client shows that the server goes on serving after the late answer had
  // nowhere to go.
  const auto reply = next.send(rawRequest(port(), "POST", "/mcp", {kAuth}, testing::kPing));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, testing::kPong);
}

}  // namespace
}  // namespace nolvex
