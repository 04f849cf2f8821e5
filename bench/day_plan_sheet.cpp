// Speed of the day plan sheet over a planner of 10,000 tasks (about fourteen a day over two
// years, 40 in the tray): the sheet built from its own read of the day and the tray, the sheet
// again after a write of today, that read alone, and, beside them, the plan worked out over a
// read of every live task and over a list of every task already kept.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "data/DatabaseProvider.h"
#include "data/TaskSubsetQueries.h"
#include "models/palette/DayPlan.h"
#include "theme/ThemeCells.h"
#include "widgets/palette/DayPlanSheet.h"

namespace nolvex {
namespace {

constexpr int kScheduled = 10000;
constexpr int kTray = 40;

// The fixed clock's day, 2025-06-10, lies in the middle of the scheduled tasks.
const QDateTime kFirstStart(QDate(2024, 6, 10), QTime(7, 0));

void fillPlanner(bench::BenchPlanner& planner) {
  // No theme catalogue from the network.
  planner.container().overrideWith(remoteThemesFetchProvider,
                                   RemoteThemesFetch([](auto done) { done({}); }));
  AppDatabase& db = *planner.container().read(databaseProvider);
  const Status written = bench::insertTasks(db, kScheduled + kTray, [](int i) {
    if (i >= kScheduled) {
      TaskBlock row = bench::scheduledTask(kFirstStart.addSecs(i), 1800);
      row.unscheduled = true;
      row.title = QStringLiteral("Someday %1").arg(i);
      return row;
    }
    // Fourteen a day, 45 minutes apart from seven.
    const QDateTime start = kFirstStart.addDays(i / 14).addSecs((i % 14) * 2700LL);
    TaskBlock row = bench::scheduledTask(start, 1800);
    row.title = QStringLiteral("Task %1").arg(i);
    return row;
  });
  if (!written) qFatal("could not write the tasks");
}

void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void BM_DayPlanSheetOpen(benchmark::State& state) {
  bench::BenchPlanner planner;
  fillPlanner(planner);
  std::size_t shown = 0;
  for (auto _ : state) {
    auto* sheet = new DayPlanSheet(planner.container());
    shown = sheet->plan().today.size() + sheet->plan().leftovers.size() + sheet->plan().tray.size();
    delete sheet;
    state.PauseTiming();
    settle();
    state.ResumeTiming();
  }
  state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_DayPlanSheetOpen)->Unit(benchmark::kMillisecond);

// An open sheet after a write of one of today's tasks: the day read again and the rows built.
void BM_DayPlanSheetAfterAWrite(benchmark::State& state) {
  bench::BenchPlanner planner;
  fillPlanner(planner);
  AppDatabase& db = *planner.container().read(databaseProvider);
  DayPlanSheet sheet(planner.container());
  settle();
  TaskBlock today = sheet.plan().today.front();
  int turn = 0;
  for (auto _ : state) {
    today.title = QStringLiteral("Renamed %1").arg(++turn);
    if (!db.upsertBlock(today.toCompanion())) state.SkipWithError("write failed");
    settle();
  }
}
BENCHMARK(BM_DayPlanSheetAfterAWrite)->Unit(benchmark::kMillisecond);

// The sheet's own read: the day with yesterday, then the tray.
void BM_DayPlanRowsRead(benchmark::State& state) {
  bench::BenchPlanner planner;
  fillPlanner(planner);
  AppDatabase& db = *planner.container().read(databaseProvider);
  const auto [from, to] = dayPlanReach(QDate(2025, 6, 10));
  for (auto _ : state) {
    benchmark::DoNotOptimize(TaskSubsetQueries::scheduledStartingWithin(
        db, {from.toSecsSinceEpoch(), to.toSecsSinceEpoch()}));
    benchmark::DoNotOptimize(TaskSubsetQueries::trayInStoredOrder(db));
  }
}
BENCHMARK(BM_DayPlanRowsRead)->Unit(benchmark::kMillisecond);

// The tray part of that read alone.
void BM_DayPlanTrayRead(benchmark::State& state) {
  bench::BenchPlanner planner;
  fillPlanner(planner);
  AppDatabase& db = *planner.container().read(databaseProvider);
  for (auto _ : state) benchmark::DoNotOptimize(TaskSubsetQueries::trayInStoredOrder(db));
}
BENCHMARK(BM_DayPlanTrayRead)->Unit(benchmark::kMillisecond);

// The plan worked out as a reader of every task would: every live row read, then the plan.
void BM_DayPlanOverEveryLiveRow(benchmark::State& state) {
  bench::BenchPlanner planner;
  fillPlanner(planner);
  AppDatabase& db = *planner.container().read(databaseProvider);
  const QDateTime now = planner.container().read(clockProvider)->now();
  for (auto _ : state) {
    auto every = db.getAllBlocks();
    benchmark::DoNotOptimize(buildDayPlan(every.value(), now));
  }
}
BENCHMARK(BM_DayPlanOverEveryLiveRow)->Unit(benchmark::kMillisecond);

// The plan over a list of every task kept beforehand (no read).
void BM_DayPlanOverAKeptList(benchmark::State& state) {
  bench::BenchPlanner planner;
  fillPlanner(planner);
  AppDatabase& db = *planner.container().read(databaseProvider);
  const QDateTime now = planner.container().read(clockProvider)->now();
  const SharedTaskList every(db.getAllBlocks().value());
  for (auto _ : state) benchmark::DoNotOptimize(buildDayPlan(every, now));
}
BENCHMARK(BM_DayPlanOverAKeptList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
