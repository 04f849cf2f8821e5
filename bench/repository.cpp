// Speed of task creation with lane placement on a filled database, of the visible-range watch's
// re-emission after one write, and of a bare one-row SQLite insert for comparison.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

// A container over a temporary folder whose database holds `count` scheduled tasks, one an hour.
class FilledPlanner {
 public:
  // Fills one start an hour from midnight on 1 January 2020, so 10,000 tasks end in February 2021
  // and 100,000 reach May 2031. The members are initialised before this body runs, so database()
  // can already be called here.
  explicit FilledPlanner(int count) {
    AppDatabase& db = database();
    const QDateTime base(QDate(2020, 1, 1), QTime(0, 0));
    (void)bench::insertTasks(db, count, [&](int i) {
      TaskBlock row = bench::scheduledTask(base.addSecs(i * 3600LL), 1800);
      row.createdAt = row.updatedAt = base;
      return row;
    });
  }

  AppDatabase& database() { return *container_.read(databaseProvider); }
  TaskRepository& repository() { return *container_.read(taskRepositoryProvider); }

 private:
  bench::BenchPlanner planner_;
  // Bound to the container inside planner_, so planner_ must stay declared above it.
  Container& container_ = planner_.container();
};

void createBlockWithPlacement(benchmark::State& state) {
  FilledPlanner planner(static_cast<int>(state.range(0)));
  // With 10,000 tasks nothing is filled in 2024, so a new block finds its hour free. With 100,000
  // a filled task already starts at the same time as each new block, and placement has a neighbour
  // to deal with.
  QDateTime start(QDate(2024, 1, 1), QTime(9, 0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(planner.repository().tasks().createBlock(start, start.addSecs(1800)));
    // Steps an hour past the half-hour block, so the created blocks do not overlap one another.
    // The table still grows by a row an iteration.
    start = start.addSecs(3600);
  }
  state.counters["ops/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(createBlockWithPlacement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void rangeWatchAfterOneWrite(benchmark::State& state) {
  FilledPlanner planner(static_cast<int>(state.range(0)));
  // This week lies inside both fills and holds 7 × 24 = 168 hourly starts. The loop writes from
  // 2024 on, outside the week, so the watched rows stay the same.
  const QDateTime from(QDate(2020, 6, 1), QTime(0, 0));
  // Declared before the watch, whose callback refers to it, so it is destroyed after the watch.
  // Failed results are not counted, and the reported figure is a total, not one per write.
  int emissions = 0;
  DatabaseWatch watch = planner.repository().tasks().watchRange(
      from, from.addDays(7), [&](Result<TaskBlocks> rows) { emissions += rows.ok() ? 1 : 0; });
  QDateTime start(QDate(2024, 1, 1), QTime(9, 0));
  for (auto _ : state) {
    (void)planner.repository().tasks().createBlock(start, start.addSecs(1800));
    // Inside the timing on purpose: work queued on the event loop by the write counts towards the
    // iteration.
    QCoreApplication::processEvents();
    start = start.addSecs(3600);
  }
  state.counters["emissions"] = emissions;
  state.counters["ops/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(rangeWatchAfterOneWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void bareInsert(benchmark::State& state) {
  FilledPlanner planner(0);
  AppDatabase& db = planner.database();
  // Gives each row its own row_id ("0", "1", …). A new run starts again at 0 on a new planner.
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.execute(
        QStringLiteral(R"(INSERT INTO "sync_tombstones" ("entity", "row_id", "deleted_at"))"
                       R"( VALUES ('tasks', ?, 0))"),
        {QString::number(i++)}));
  }
  state.counters["ops/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(bareInsert)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
