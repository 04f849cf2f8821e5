// Speed of the statistics, streak and recap queries over a planner of 10,000 tasks, each with
// worked time and history, a tenth of them in repeating series.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/Ids.h"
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

 private:
  bench::BenchPlanner planner_;
  Container& container_ = planner_.container();
};

WorkedPlanner& planner() {
  static WorkedPlanner filled;
  return filled;
}

void heatmapActivity(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(planner().repository().habits().dailyActivity(280));
}
BENCHMARK(heatmapActivity)->Unit(benchmark::kMillisecond);

void focusedToday(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(planner().repository().habits().focusedTodayDuration());
}
BENCHMARK(focusedToday)->Unit(benchmark::kMillisecond);

void bestStreak(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(planner().repository().habits().bestStreak());
}
BENCHMARK(bestStreak)->Unit(benchmark::kMillisecond);

void monthRecap(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(planner().repository().habits().buildRecap(RecapPeriod::month));
  }
}
BENCHMARK(monthRecap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
