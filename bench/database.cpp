// Speed of the database layer on the task table: bulk insert, point read, range read (the bare
// two-sided SQL, and the planner's own window read bounded below by the longest task, whole rows
// and the drawn columns only, of a day read before and of days not read before, with the SQL
// alone as their floors), and a full read.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "data/AppDatabase.h"
#include "data/records/SqlText.h"
#include "data/tables/TaskBlocks.h"
#include "platform/AppFolders.h"

namespace nolvex {
namespace {

struct BenchDatabase {
  QTemporaryDir dir;
  std::shared_ptr<FixedClock> clock =
      std::make_shared<FixedClock>(QDateTime::fromSecsSinceEpoch(1'750'000'000));
  AppDatabase db{std::make_shared<RootedAppFolders>(dir.path()), clock};
};

TaskBlocksCompanion taskAt(qint64 index, const QDateTime& base) {
  TaskBlock task;
  task.id = QStringLiteral("task-%1").arg(index);
  task.title = QStringLiteral("Task number %1").arg(index);
  task.colorValue = 0xFF336699;
  task.start = base.addSecs(index * 600);
  task.end = base.addSecs(index * 600 + 1800);
  task.originalPlannedSeconds = 1800;
  task.rootTaskId = task.id;
  // Made some days ahead and changed once since, as a planner's tasks are: every row holds four
  // date-times of its own.
  task.createdAt = base.addSecs(index * 600 - 3 * 86'400 + 7);
  task.updatedAt = base.addSecs(index * 600 - 86'400 + 13);
  return task.toCompanion();
}

Status fill(AppDatabase& db, qint64 first, qint64 count, const QDateTime& base) {
  return db.transaction([&]() -> Status {
    for (qint64 i = first; i < first + count; ++i) {
      if (Status done = db.upsert(taskAt(i, base)); !done) return done;
    }
    return Status::success();
  });
}

// One planner of 100,000 tasks, filled once and shared by the read benchmarks, so their runs and a
// profile of them measure the reads, not the filling.
BenchDatabase& hundredThousand() {
  static BenchDatabase* bench = [] {
    auto* filled = new BenchDatabase;
    for (qint64 first = 0; first < 100'000; first += 10'000) {
      if (!fill(filled->db, first, 10'000, filled->clock->now())) std::abort();
    }
    return filled;
  }();
  return *bench;
}

void BM_InsertTenThousandInOneTransaction(benchmark::State& state) {
  BenchDatabase bench;
  qint64 first = 0;
  for (auto _ : state) {
    if (!fill(bench.db, first, 10'000, bench.clock->now())) state.SkipWithError("insert failed");
    first += 10'000;
  }
  state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_InsertTenThousandInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_PointReadById(benchmark::State& state) {
  BenchDatabase bench;
  if (!fill(bench.db, 0, 10'000, bench.clock->now())) state.SkipWithError("fill failed");
  const QString sql = selectFromSql(TaskBlock::table()) + QStringLiteral(" WHERE \"id\" = ?");
  qint64 i = 0;
  for (auto _ : state) {
    auto row = bench.db.selectFirst<TaskBlock>(sql, {QStringLiteral("task-%1").arg(i++ % 10'000)});
    benchmark::DoNotOptimize(row);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointReadById);

void BM_RangeReadOverHundredThousand(benchmark::State& state) {
  BenchDatabase& bench = hundredThousand();
  const QDateTime base = bench.clock->now();
  const QString sql = selectFromSql(TaskBlock::table()) +
                      QStringLiteral(" WHERE \"start\" <= ? AND \"end\" >= ? ORDER BY \"start\"");
  size_t rows = 0;
  for (auto _ : state) {
    // One day of a planner holding 100,000 tasks: 144 of them.
    const qint64 from = base.toSecsSinceEpoch() + 50'000 * 600;
    auto found = bench.db.selectRows<TaskBlock>(sql, {from + 86'400, from});
    rows += found.ok() ? found->size() : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}
BENCHMARK(BM_RangeReadOverHundredThousand)->Unit(benchmark::kMicrosecond);

// The planner's one-day read over 100,000 tasks: only the rows whose start can reach the day.
void BM_WindowReadOverHundredThousand(benchmark::State& state) {
  BenchDatabase& bench = hundredThousand();
  const QDateTime base = bench.clock->now();
  size_t rows = 0;
  for (auto _ : state) {
    const qint64 from = base.toSecsSinceEpoch() + 50'000 * 600;
    auto found = bench.db.getBlocksMeeting(from, from + 86'400);
    rows += found.ok() ? found->size() : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}
BENCHMARK(BM_WindowReadOverHundredThousand)->Unit(benchmark::kMicrosecond);

// The timeline's one-day read over 100,000 tasks: the same rows, only the columns it draws.
void BM_DrawnWindowReadOverHundredThousand(benchmark::State& state) {
  BenchDatabase& bench = hundredThousand();
  const QDateTime base = bench.clock->now();
  size_t rows = 0;
  for (auto _ : state) {
    const qint64 from = base.toSecsSinceEpoch() + 50'000 * 600;
    auto found = bench.db.getDrawnBlocksMeeting(from, from + 86'400);
    rows += found.ok() ? found->size() : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}
BENCHMARK(BM_DrawnWindowReadOverHundredThousand)->Unit(benchmark::kMicrosecond);

// Reads the next of the 690 days the planner's tasks fill on each run, so its rows' date-times
// were not read in the runs just before.
template <typename Read>
void readUnseenDays(benchmark::State& state, Read read) {
  BenchDatabase& bench = hundredThousand();
  const qint64 first = bench.clock->now().toSecsSinceEpoch();
  size_t rows = 0;
  qint64 day = 0;
  for (auto _ : state) {
    const qint64 from = first + (day++ % 690) * 86'400;
    auto found = read(bench.db, from, from + 86'400);
    rows += found.ok() ? found->size() : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}

// The timeline's read of a day not read before.
void BM_DrawnUnseenDayOverHundredThousand(benchmark::State& state) {
  readUnseenDays(state, [](auto& db, qint64 from, qint64 to) {
    return db.getDrawnBlocksMeeting(from, to);
  });
}
BENCHMARK(BM_DrawnUnseenDayOverHundredThousand)->Unit(benchmark::kMicrosecond);

// The whole rows of a day not read before.
void BM_UnseenDayOverHundredThousand(benchmark::State& state) {
  readUnseenDays(state,
                 [](auto& db, qint64 from, qint64 to) { return db.getBlocksMeeting(from, to); });
}
BENCHMARK(BM_UnseenDayOverHundredThousand)->Unit(benchmark::kMicrosecond);

// The floor of the window read: the same bounded SQL stepped through without decoding the rows.
void BM_WindowSqlOverHundredThousand(benchmark::State& state) {
  BenchDatabase& bench = hundredThousand();
  const QDateTime base = bench.clock->now();
  const QString sql = QStringLiteral(R"(SELECT "id" FROM "task_blocks" WHERE "deleted" = 0 AND)"
                                     R"( "unscheduled" = 0 AND )") +
                      AppDatabase::startReachesSql() +
                      QStringLiteral(R"( AND "start" <= ? AND "end" >= ? ORDER BY "start")");
  size_t rows = 0;
  for (auto _ : state) {
    const qint64 from = base.toSecsSinceEpoch() + 50'000 * 600;
    const Status walked = bench.db.forEachRow(sql, {from, from + 86'400, from},
                                              [&](const SqlStatement&) {
                                                ++rows;
                                                return Status::success();
                                              });
    benchmark::DoNotOptimize(walked);
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}
BENCHMARK(BM_WindowSqlOverHundredThousand)->Unit(benchmark::kMicrosecond);

// The floors of the whole-row read: the same rows with every column stepped through by SQLite and
// none taken out of the result, or each column asked for once (its type: one call, nothing
// converted or built).
void wholeRowFloor(benchmark::State& state, bool askEachColumn) {
  BenchDatabase& bench = hundredThousand();
  const QDateTime base = bench.clock->now();
  const QString sql = selectFromSql(TaskBlock::table()) +
                      QStringLiteral(R"( WHERE "deleted" = 0 AND "unscheduled" = 0 AND )") +
                      AppDatabase::startReachesSql() +
                      QStringLiteral(R"( AND "start" <= ? AND "end" >= ? ORDER BY "start")");
  const int columns = static_cast<int>(TaskBlock::table().columns.size());
  size_t rows = 0;
  for (auto _ : state) {
    const qint64 from = base.toSecsSinceEpoch() + 50'000 * 600;
    const Status walked =
        bench.db.forEachRow(sql, {from, from + 86'400, from}, [&](const SqlStatement& row) {
          ++rows;
          int nulls = 0;
          for (int i = 0; askEachColumn && i < columns; ++i) nulls += row.isNull(i) ? 1 : 0;
          benchmark::DoNotOptimize(nulls);
          return Status::success();
        });
    benchmark::DoNotOptimize(walked);
  }
  state.SetItemsProcessed(static_cast<int64_t>(rows));
}

void BM_WholeRowSqlOverHundredThousand(benchmark::State& state) {
  wholeRowFloor(state, false);
}
BENCHMARK(BM_WholeRowSqlOverHundredThousand)->Unit(benchmark::kMicrosecond);

void BM_WholeRowColumnsAskedOverHundredThousand(benchmark::State& state) {
  wholeRowFloor(state, true);
}
BENCHMARK(BM_WholeRowColumnsAskedOverHundredThousand)->Unit(benchmark::kMicrosecond);

void BM_FullReadOfHundredThousand(benchmark::State& state) {
  BenchDatabase& bench = hundredThousand();
  const QString sql = selectFromSql(TaskBlock::table()) + QStringLiteral(" ORDER BY \"start\"");
  for (auto _ : state) {
    auto found = bench.db.selectRows<TaskBlock>(sql);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_FullReadOfHundredThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
