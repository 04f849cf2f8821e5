// Speed of ordering the task table: every build of the table sorts the whole task list again.

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <vector>

#include "BenchSupport.h"
#include "data/tables/TaskBlocks.h"
#include "models/task/TaskTableComparator.h"

namespace nolvex {
namespace {

// Tasks with a mix of numeric and word values in one field, about one in five without it.
std::vector<TaskBlock> tableTasks(int count) {
  const QDateTime base(QDate(2025, 6, 1), QTime(8, 0));
  std::vector<TaskBlock> tasks(count);
  for (int i = 0; i < count; ++i) {
    TaskBlock& task = tasks[i];
    task.id = QStringLiteral("task-%1").arg(i);
    task.title = QStringLiteral("Task %1").arg((i * 7919) % count);
    task.start = base.addSecs(((i * 104'729) % count) * 900);
    if (i % 3 != 0) task.dueAt = task.start.addDays(i % 5);
    const int kind = i % 5;
    const QString value = kind == 0   ? QString()
                          : kind == 1 ? QStringLiteral("word %1").arg(i % 37)
                                      : QString::number((i * 31) % 997);
    task.propertiesJson = value.isNull()
                              ? QStringLiteral("[]")
                              : QStringLiteral(R"([{"name":"hours","value":"%1"}])").arg(value);
  }
  return tasks;
}

void BM_SortTable(benchmark::State& state, const char* columnKey, bool ascending) {
  const auto tasks = tableTasks(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto copy = tasks;
    sortForTable(copy, QString::fromLatin1(columnKey), ascending);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetLabel("tasks");
}
BENCHMARK_CAPTURE(BM_SortTable, byField, "prop:hours", true)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortTable, byDueDescending, "due", false)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
