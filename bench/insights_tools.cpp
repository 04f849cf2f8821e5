// Speed of the agent's insights tools through their handlers: get_insights, list_stored_files and
// get_scheduled_load over 10,000 and 50,000 tasks, three a day ending today, each with worked time
// and history, a tenth of them holding two attachments and a page file block. Each reports calls
// per second; bench_insights times the repository figures under get_insights on their own.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpTool.h"
#include "mcp/TarpinTools.h"
#include "models/page/PageLayout.h"
#include "models/task/CompletedSegment.h"
#include "models/task/HistoryEvent.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

// Every this many tasks one keeps files.
constexpr int kInsightsBenchFilesEvery = 10;

McpToolHandler insightsToolNamed(const std::vector<McpTool>& tools, const char* name) {
  for (const McpTool& tool : tools) {
    if (tool.name == QLatin1String(name)) return tool.handler;
  }
  return {};
}

TaskBlock insightsBenchTask(int i, const QDateTime& now) {
  TaskBlock row =
      bench::scheduledTask(now.addSecs(-(i / 3) * 86400LL + (i % 3 - 1) * 3600LL), 1800);
  row.title = QStringLiteral("Task %1").arg(i % 50);
  row.state = i % 4 == 0 ? QStringLiteral("missed") : QStringLiteral("completed");
  row.completedSegmentsJson = encodeCompletedSegments({{row.start, row.end}});
  row.historyJson =
      encodeHistory({{row.start, HistoryEventType::created, QStringLiteral("Created")},
                     {row.end, HistoryEventType::completed, QStringLiteral("10:00")}});
  if (i % kInsightsBenchFilesEvery == 0) {
    row.attachmentsJson = QStringLiteral(R"(["/nowhere/%1/a.pdf","/nowhere/%1/b.png"])").arg(i);
    PageBlock file;
    file.id = QStringLiteral("file-%1").arg(i);
    file.kind = PageBlockKind::file;
    file.links = {QStringLiteral("/nowhere/%1/page.pdf").arg(i)};
    PageLayout layout;
    layout.blocks = {file};
    row.pageBlocksJson = layout.encode();
  }
  return row;
}

struct InsightsBenchPlanner {
  bench::BenchPlanner planner;
  std::vector<McpTool> tools;

  explicit InsightsBenchPlanner(int count) {
    Container& container = planner.container();
    const std::shared_ptr<TaskRepository> repository = container.read(taskRepositoryProvider);
    tools = buildTarpinTools(repository, container.read(appFoldersProvider));
    const QDateTime now = repository->clock().now();
    (void)bench::insertTasks(*container.read(databaseProvider), count,
                             [&now](int i) { return insightsBenchTask(i, now); });
  }
};

// One planner per size, made once and kept for every benchmark of that size.
InsightsBenchPlanner& insightsPlanner(int count) {
  static std::map<int, std::unique_ptr<InsightsBenchPlanner>> planners;
  auto& made = planners[count];
  if (!made) made = std::make_unique<InsightsBenchPlanner>(count);
  return *made;
}

void runInsightsTool(benchmark::State& state, const char* name, const Json& args) {
  const McpToolHandler handler =
      insightsToolNamed(insightsPlanner(static_cast<int>(state.range(0))).tools, name);
  for (auto _ : state) benchmark::DoNotOptimize(handler(args));
  state.counters["calls_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Makes both planners before the first timing, so that no tool pays for them.
void BM_MakeInsightsPlanners(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(&insightsPlanner(10000));
    benchmark::DoNotOptimize(&insightsPlanner(50000));
  }
}
BENCHMARK(BM_MakeInsightsPlanners)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GetInsights(benchmark::State& state) {
  runInsightsTool(state, "get_insights", Json::object());
}
BENCHMARK(BM_GetInsights)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ListStoredFiles(benchmark::State& state) {
  runInsightsTool(state, "list_stored_files", Json::object());
}
BENCHMARK(BM_ListStoredFiles)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_GetScheduledLoad(benchmark::State& state) {
  runInsightsTool(state, "get_scheduled_load", Json::object());
}
BENCHMARK(BM_GetScheduledLoad)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
