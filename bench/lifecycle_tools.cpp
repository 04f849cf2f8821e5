// Speed of the agent's tag and field tools among 10,000 and 50,000 tasks that each carry tags and
// fields: every call reads and decodes every live task. Also recolouring 1,000 tasks in one call.
// Times are milliseconds per call, through the tool's handler.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpTool.h"
#include "mcp/tools/LifecycleTools.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

// Tags and field names are drawn from these many, so each is carried by many tasks.
constexpr int kLifecycleBenchTagKinds = 40;
constexpr int kLifecycleBenchFieldKinds = 12;
constexpr int kLifecycleBenchRecoloured = 1000;

McpToolHandler lifecycleToolNamed(const std::vector<McpTool>& tools, const char* name) {
  for (const McpTool& tool : tools) {
    if (tool.name == QLatin1String(name)) return tool.handler;
  }
  return {};
}

// Task i carries three tags and two fields.
TaskBlock taggedBenchTask(int i) {
  const QDateTime at(QDate(2025, 6, 10), QTime(8, 0));
  TaskBlock task = bench::scheduledTask(at.addSecs(i * 900LL), 900);
  task.title = QStringLiteral("Task %1").arg(i);
  task.tagsJson = TaskTag::encode({QStringLiteral("tag-%1").arg(i % kLifecycleBenchTagKinds),
                                   QStringLiteral("tag-%1").arg((i * 7) % kLifecycleBenchTagKinds),
                                   QStringLiteral("area-%1").arg(i % 3)});
  task.propertiesJson = TaskProperty::encode(
      {{QStringLiteral("field %1").arg(i % kLifecycleBenchFieldKinds), QStringLiteral("$400")},
       {QStringLiteral("owner"), QStringLiteral("Sam")}});
  return task;
}

struct LifecycleBenchPlanner {
  bench::BenchPlanner planner;
  std::shared_ptr<TaskRepository> repository;
  std::vector<McpTool> tools;
  QStringList ids;

  explicit LifecycleBenchPlanner(int count) {
    repository = planner.container().read(taskRepositoryProvider);
    tools = buildTarpinLifecycleTools(repository);
    (void)bench::insertTasks(*planner.container().read(databaseProvider), count, [this](int i) {
      TaskBlock task = taggedBenchTask(i);
      ids << task.id;
      return task;
    });
  }
};

void runLifecycleTool(benchmark::State& state, const char* name, const Json& args) {
  LifecycleBenchPlanner bench(static_cast<int>(state.range(0)));
  const McpToolHandler tool = lifecycleToolNamed(bench.tools, name);
  for (auto _ : state) benchmark::DoNotOptimize(tool(args));
}

void BM_ListTagsInUse(benchmark::State& state) {
  runLifecycleTool(state, "list_tags_in_use", Json::object());
}
BENCHMARK(BM_ListTagsInUse)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ListTasksTagged(benchmark::State& state) {
  runLifecycleTool(state, "list_tasks_tagged", Json{{"tag", "tag-7"}});
}
BENCHMARK(BM_ListTasksTagged)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ListPropertiesInUse(benchmark::State& state) {
  runLifecycleTool(state, "list_properties_in_use", Json::object());
}
BENCHMARK(BM_ListPropertiesInUse)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_BulkSetColorOfAThousandTasks(benchmark::State& state) {
  LifecycleBenchPlanner bench(kLifecycleBenchRecoloured);
  const McpToolHandler recolour = lifecycleToolNamed(bench.tools, "bulk_set_color");
  Json ids = Json::array();
  for (const QString& id : bench.ids) ids.push_back(toUtf8(id));
  quint32 color = 0xFF000000u;
  for (auto _ : state) {
    // A new colour each time, so every call writes every row.
    benchmark::DoNotOptimize(recolour(Json{{"ids", ids}, {"color", ++color}}));
  }
}
BENCHMARK(BM_BulkSetColorOfAThousandTasks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
