// Speed of the statistics, streak and recap queries over a planner of 10,000 tasks, each with
// worked time and history, a tenth of them in repeating series; beside each, its floor: one SQL
// statement computing the same kind of figure over the same rows (worked time read in SQL from
// the segments' text), run on the same database. Compare each figure with its floor as a ratio.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/task/CompletedSegment.h"
#include "models/task/HistoryEvent.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

constexpr int kTasks = 10000;
constexpr int kSeries = 100;

// A planner of kTasks tasks, three an hour-apart day, ending today; every tenth in a series.
class WorkedPlanner {
 public:
  WorkedPlanner() {
    const QDateTime now(QDate(2025, 6, 10), QTime(18, 0));
    container_.overrideWith(clockProvider,
                            std::shared_ptr<const Clock>(std::make_shared<FixedClock>(now)));
    AppDatabase& db = *container_.read(databaseProvider);
    QStringList series;
    for (int i = 0; i < kSeries; ++i) series.append(newId());
    (void)bench::insertTasks(db, kTasks, [&](int i) {
      TaskBlock row =
          bench::scheduledTask(now.addSecs(-(i / 3) * 86400LL - (i % 3 + 2) * 3600LL), 1800);
      row.title = QStringLiteral("Task %1").arg(i % 50);
      row.state = i % 4 == 0 ? QStringLiteral("missed") : QStringLiteral("completed");
      row.completedSegmentsJson = encodeCompletedSegments({{row.start, row.end}});
      row.historyJson =
          encodeHistory({{row.start, HistoryEventType::created, QStringLiteral("Created")},
                         {row.end, HistoryEventType::completed, QStringLiteral("10:00")}});
      if (i % 10 == 0) row.recurrenceId = series[(i / 10) % kSeries];
      return row;
    });
  }

  TaskRepository& repository() { return *container_.read(taskRepositoryProvider); }
  AppDatabase& database() { return *container_.read(databaseProvider); }

 private:
  bench::BenchPlanner planner_;
  Container& container_ = planner_.container();
};

WorkedPlanner& planner() {
  static WorkedPlanner filled;
  return filled;
}

// Runs one SQL statement to its end, as the floor of a figure.
void runFloor(benchmark::State& state, const QString& sql, const SqlBinds& binds = {}) {
  AppDatabase& db = planner().database();
  for (auto _ : state) {
    double sum = 0;
    const Status walked = db.forEachRow(sql, binds, [&](const SqlStatement& row) {
      for (int i = 0; i < row.columnCount(); ++i) sum += row.real(i);
      return Status::success();
    });
    if (!walked) state.SkipWithError(walked.error().toStdString().c_str());
    benchmark::DoNotOptimize(sum);
  }
}

// The length of one segment (s) in milliseconds, read in SQL.
const QString kFloorSegmentMs = QStringLiteral(
    "(julianday(json_extract(\"s\".\"value\", '$.end')) - "
    "julianday(json_extract(\"s\".\"value\", '$.start'))) * 86400000.0");

// Makes the planner before the first timing, so that no figure pays for it.
void makePlanner(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(&planner());
}
BENCHMARK(makePlanner)->Iterations(1)->Unit(benchmark::kMillisecond);

void heatmapActivity(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(planner().repository().habits().dailyActivity(280));
}
BENCHMARK(heatmapActivity)->Unit(benchmark::kMillisecond);

// Completions and worked time per local day of the last 280, grouped in SQL.
void heatmapActivityFloor(benchmark::State& state) {
  const QDateTime now = planner().repository().clock().now();
  runFloor(state,
           QStringLiteral("SELECT date(\"t\".\"start\", 'unixepoch', 'localtime') AS \"day\", "
                          "total(\"t\".\"state\" = 'completed'), total((SELECT total(") +
               kFloorSegmentMs +
               QStringLiteral(") FROM json_each(\"t\".\"completed_segments_json\") AS \"s\")) "
                              "FROM \"task_blocks\" AS \"t\" WHERE \"deleted\" = 0 AND "
                              "\"unscheduled\" = 0 AND \"start\" >= ? GROUP BY \"day\""),
           {now.addDays(-280).toSecsSinceEpoch()});
}
BENCHMARK(heatmapActivityFloor)->Unit(benchmark::kMillisecond);

void focusedToday(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(planner().repository().habits().focusedTodayDuration());
}
BENCHMARK(focusedToday)->Unit(benchmark::kMillisecond);

// The worked time of every segment clipped to today, summed in SQL over every task.
void focusedTodayFloor(benchmark::State& state) {
  const QDateTime now = planner().repository().clock().now();
  const QString from = QDateTime(now.date(), QTime(0, 0)).toString(Qt::ISODate);
  const QString to = QDateTime(now.date().addDays(1), QTime(0, 0)).toString(Qt::ISODate);
  runFloor(state,
           QStringLiteral(
               "SELECT total(max(0, min(julianday(json_extract(\"s\".\"value\", '$.end')), "
               "julianday(?2)) - max(julianday(json_extract(\"s\".\"value\", '$.start')), "
               "julianday(?1)))) FROM \"task_blocks\" AS \"t\", "
               "json_each(\"t\".\"completed_segments_json\") AS \"s\" WHERE \"t\".\"deleted\" = 0"),
           {from, to});
}
BENCHMARK(focusedTodayFloor)->Unit(benchmark::kMillisecond);

void bestStreak(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(planner().repository().habits().bestStreak());
}
BENCHMARK(bestStreak)->Unit(benchmark::kMillisecond);

// Per series, the completions after its last unfinished instance up to today; the largest.
void bestStreakFloor(benchmark::State& state) {
  const QDateTime now = planner().repository().clock().now();
  runFloor(state,
           QStringLiteral(
               "WITH \"m\" AS (SELECT \"recurrence_id\" AS \"r\", \"start\", \"state\" FROM "
               "\"task_blocks\" WHERE \"deleted\" = 0 AND \"recurrence_id\" IS NOT NULL AND "
               "\"start\" < ?), \"last\" AS (SELECT \"r\", max(CASE WHEN \"state\" <> "
               "'completed' THEN \"start\" END) AS \"miss\" FROM \"m\" GROUP BY \"r\") SELECT "
               "max(\"run\") FROM (SELECT count(*) AS \"run\" FROM \"m\" JOIN \"last\" USING "
               "(\"r\") WHERE \"state\" = 'completed' AND (\"miss\" IS NULL OR \"start\" > "
               "\"miss\") GROUP BY \"r\")"),
           {QDateTime(now.date().addDays(1), QTime(0, 0)).toSecsSinceEpoch()});
}
BENCHMARK(bestStreakFloor)->Unit(benchmark::kMillisecond);

void monthRecap(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(planner().repository().habits().buildRecap(RecapPeriod::month));
  }
}
BENCHMARK(monthRecap)->Unit(benchmark::kMillisecond);

// The month's counts beside the lifetime ones and all worked time, in one pass in SQL.
void monthRecapFloor(benchmark::State& state) {
  const QDateTime now = planner().repository().clock().now();
  runFloor(state,
           QStringLiteral("SELECT total(\"t\".\"state\" = 'completed'), total((SELECT total(") +
               kFloorSegmentMs +
               QStringLiteral(
                   ") FROM json_each(\"t\".\"completed_segments_json\") AS \"s\")), "
                   "total(\"t\".\"unscheduled\" = 0 AND \"t\".\"state\" = 'missed'), "
                   "min(\"t\".\"start\"), total(\"t\".\"start\" >= ?1 AND \"t\".\"state\" = "
                   "'completed'), total(\"t\".\"start\" >= ?1) FROM \"task_blocks\" AS \"t\" "
                   "WHERE \"t\".\"deleted\" = 0 AND \"t\".\"seal_code_hash\" IS NULL"),
           {QDateTime(now.date().addDays(-29), QTime(0, 0)).toSecsSinceEpoch()});
}
BENCHMARK(monthRecapFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
