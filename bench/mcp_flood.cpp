// The tool server under a flood: a local client without a token holds 2,000 connections and opens
// each again the moment it is dropped (half idle, half sending refused requests), while an agent
// with the token makes three rounds of 40 calls, each on a new connection. Reports the share of
// the agent's calls answered, and answered within a second, and the process's resident memory
// before the flood, at its highest during it, and a few seconds after it ends. The flood and the
// agent run on threads of their own with plain sockets; the server keeps the main loop, as in the
// planner, with the planner's heap settings.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <thread>

#include "BenchSupport.h"
#include "mcp/McpHttpServer.h"
#include "support/LoopbackFlood.h"

namespace {

const QByteArray kToken = QByteArray(64, 'a');
constexpr int kRounds = 3;
constexpr int kCallsPerRound = 40;
constexpr double kMiB = 1024.0 * 1024.0;

// Runs the main loop until done() holds, noting the highest resident memory every 50 ms.
void serveUntil(const std::function<bool()>& done, qint64& peak) {
  QElapsedTimer sampled;
  sampled.start();
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (sampled.elapsed() >= 50) {
      peak = std::max(peak, nolvex::testing::residentBytes());
      sampled.restart();
    }
  }
}

// One round of an agent's calls on its own thread while the main loop serves.
nolvex::testing::AgentCalls callWhileServing(quint16 port, int calls, qint64& peak) {
  std::atomic<bool> done{false};
  nolvex::testing::AgentCalls agent;
  std::thread caller([&] {
    agent = nolvex::testing::callAsAgent(port, kToken, calls, std::chrono::seconds(3));
    done = true;
  });
  serveUntil([&] { return done.load(); }, peak);
  caller.join();
  return agent;
}

void BM_AgentBesideAFlood(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  nolvex::McpHttpServer server(
      std::make_shared<const nolvex::McpServer>(std::vector<nolvex::McpTool>{}),
      QString::fromLatin1(kToken));
  if (!server.start()) {
    state.SkipWithError("the server did not start");
    return;
  }
  const auto port = static_cast<quint16>(QUrl(*server.url()).port());
  qint64 before = 0, peak = 0, after = 0;
  int calls = 0, answered = 0, withinASecond = 0, flooding = 0;
  for (auto _ : state) {
    // A first call warms the server up before memory is taken.
    callWhileServing(port, 1, peak);
    before = peak = nolvex::testing::residentBytes();
    auto flood = std::make_unique<nolvex::testing::LoopbackFlood>(port, connections);
    flooding = flood->target();
    serveUntil([&] { return flood->opened() >= flood->target(); }, peak);
    for (int round = 0; round < kRounds; ++round) {
      const nolvex::testing::AgentCalls agent = callWhileServing(port, kCallsPerRound, peak);
      calls += agent.calls;
      answered += agent.answered;
      withinASecond += agent.answeredWithinASecond;
    }
    flood->stop();
    flood.reset();
    QElapsedTimer settling;
    settling.start();
    serveUntil([&] { return settling.elapsed() >= 3000; }, peak);
    after = nolvex::testing::residentBytes();
  }
  state.counters["flood_connections"] = flooding;
  state.counters["answered_share"] = static_cast<double>(answered) / calls;
  state.counters["within_1s_share"] = static_cast<double>(withinASecond) / calls;
  state.counters["rss_before_MB"] = static_cast<double>(before) / kMiB;
  state.counters["rss_peak_MB"] = static_cast<double>(peak) / kMiB;
  state.counters["rss_after_MB"] = static_cast<double>(after) / kMiB;
}
BENCHMARK(BM_AgentBesideAFlood)->Arg(2000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
