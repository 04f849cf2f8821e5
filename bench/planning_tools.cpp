// Speed of the agent's repeat and streak tools among 10,000 tasks, in calls per second through
// the tool's handler, beside one bare list_tasks call over the same planner:
// - set_task_repeat with days 1 writes 90 placed instances (and drops the 90 of the call before)
//   in one transaction; the watched task list should be handed over once per call;
// - get_best_streak and get_combined_streak walk 500 series of 20 instances each.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <functional>

#include "BenchSupport.h"
#include "data/DatabaseProvider.h"
#include "data/SharedTaskList.h"
#include "mcp/McpTool.h"
#include "mcp/TarpinTools.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

constexpr int kPlanningBenchTasks = 10000;
constexpr int kPlanningBenchSeries = 500;

McpToolHandler planningToolNamed(const std::vector<McpTool>& tools, const char* name) {
  for (const McpTool& tool : tools) {
    if (tool.name == QLatin1String(name)) return tool.handler;
  }
  return {};
}

// 10,000 tasks in 500 daily series of 20, each series ending today and all but every seventh
// instance completed; series run on their own hour so few of them overlap.
struct PlanningBenchPlanner {
  bench::BenchPlanner planner;
  std::shared_ptr<TaskRepository> repository;
  std::vector<McpTool> tools;
  QString repeating;

  PlanningBenchPlanner() {
    repository = planner.container().read(taskRepositoryProvider);
    tools = buildTarpinTools(repository, planner.container().read(appFoldersProvider));
    const int perSeries = kPlanningBenchTasks / kPlanningBenchSeries;
    const QDateTime today(QDate(2025, 6, 10), QTime(0, 0));
    std::vector<QString> seriesIds;
    for (int s = 0; s < kPlanningBenchSeries; ++s)
      seriesIds.push_back(QStringLiteral("s%1").arg(s));
    std::vector<TaskBlock> tasks;
    tasks.reserve(kPlanningBenchTasks);
    for (int i = 0; i < kPlanningBenchTasks; ++i) {
      const int series = i / perSeries;
      const int day = i % perSeries - perSeries + 1;
      TaskBlock task = bench::scheduledTask(today.addDays(day).addSecs((series % 96) * 900LL), 600);
      task.title = QStringLiteral("Habit %1").arg(series);
      task.recurrenceId = seriesIds[static_cast<size_t>(series)];
      task.state = i % 7 == 0 ? QStringLiteral("missed") : QStringLiteral("completed");
      tasks.push_back(std::move(task));
    }
    // The task that set_task_repeat works on stands alone, tomorrow evening.
    TaskBlock alone = bench::scheduledTask(today.addDays(1).addSecs(22 * 3600), 1800);
    alone.title = QStringLiteral("Evening walk");
    repeating = alone.id;
    tasks.back() = alone;
    (void)bench::insertTasks(*planner.container().read(databaseProvider), kPlanningBenchTasks,
                             [&tasks](int i) { return tasks[static_cast<size_t>(i)]; });
  }
};

// Calls the tool once per iteration; the event loop runs between calls, outside the timing, so
// the watched task list is handed over as the app would see it, and counted.
void runPlanningTool(benchmark::State& state, const char* name,
                     const std::function<Json(const PlanningBenchPlanner&)>& argsFor) {
  PlanningBenchPlanner bench;
  const McpToolHandler handler = planningToolNamed(bench.tools, name);
  const Json args = argsFor(bench);
  qint64 emissions = 0;
  DatabaseWatch watch =
      bench.repository->tasks().watchAll([&emissions](Result<SharedTaskList>) { ++emissions; });
  QCoreApplication::processEvents();
  emissions = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(handler(args));
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["listEmissionsPerCall"] =
      benchmark::Counter(static_cast<double>(emissions) / static_cast<double>(state.iterations()));
}

Json noPlanningArgs(const PlanningBenchPlanner&) {
  return Json::object();
}

void BM_ListTasksBaseline(benchmark::State& state) {
  runPlanningTool(state, "list_tasks", noPlanningArgs);
}
BENCHMARK(BM_ListTasksBaseline)->Unit(benchmark::kMillisecond);

void BM_SetTaskRepeatDailyAmongTenThousandTasks(benchmark::State& state) {
  runPlanningTool(state, "set_task_repeat", [](const PlanningBenchPlanner& bench) {
    return Json{{"id", toUtf8(bench.repeating)}, {"days", 1}};
  });
}
BENCHMARK(BM_SetTaskRepeatDailyAmongTenThousandTasks)->Unit(benchmark::kMillisecond);

void BM_GetBestStreakOverFiveHundredSeries(benchmark::State& state) {
  runPlanningTool(state, "get_best_streak", noPlanningArgs);
}
BENCHMARK(BM_GetBestStreakOverFiveHundredSeries)->Unit(benchmark::kMillisecond);

void BM_GetCombinedStreakOverFiveHundredSeries(benchmark::State& state) {
  runPlanningTool(state, "get_combined_streak", noPlanningArgs);
}
BENCHMARK(BM_GetCombinedStreakOverFiveHundredSeries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
