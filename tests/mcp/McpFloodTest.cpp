#include <gtest/gtest.h>

#include <QUrl>
#include <atomic>
#include <thread>

#include "mcp/McpHttpServer.h"
#include "mcp/RawHttpClient.h"
#include "support/AppFixture.h"
#include "support/LoopbackFlood.h"

namespace nolvex {
namespace {

using namespace std::chrono_literals;
using testing::kToken;

// A local client without a token holds 2,000 connections and opens each again the moment it is
// dropped, half of them idle and half sending refused requests; an agent with the token calls
// beside it, each call on a new connection. Its calls must still be answered. The share is what
// counts, not how fast: the patience is generous for a loaded machine.
TEST(McpFloodTest, AnAuthorisedAgentIsServedWhileTwoThousandConnectionsWithoutATokenFlood) {
  McpHttpServer server(std::make_shared<const McpServer>(std::vector<McpTool>{}),
                       QString::fromLatin1(kToken));
  ASSERT_TRUE(server.start());
  const auto port = static_cast<quint16>(QUrl(*server.url()).port());

  testing::LoopbackFlood flood(port, 2000);
  ASSERT_TRUE(testing::pumpUntil([&] { return flood.opened() >= flood.target(); }, 60000));

  std::atomic<bool> done{false};
  testing::AgentCalls agent;
  std::thread calls([&] {
    agent = testing::callAsAgent(port, kToken, 40, 3s);
    done = true;
  });
  const bool finished = testing::pumpUntil([&] { return done.load(); }, 300000);
  calls.join();
  flood.stop();
  ASSERT_TRUE(finished);
  EXPECT_GE(agent.answered * 10, agent.calls * 9)
      << agent.answered << " of " << agent.calls << " calls answered beside " << flood.target()
      << " flooding connections";
  EXPECT_LE(server.openConnections(), McpHttpLimits{}.maxConnections);
}

}  // namespace
}  // namespace nolvex
