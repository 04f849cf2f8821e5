// One clock tick of the task action row for a selected running task: the row model worked out
// from the task, now, the unlocked id and the selection, compared with the last one, and the
// widgets brought up to date only when it changed. The clock moves one second per tick, so the
// countdown's minute turns every sixtieth tick. Reports the widgets made per tick (0: the row is
// updated in place) and the share of ticks whose model changed.

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "theme/ThemeCells.h"
#include "widgets/toolbar/BlockActions.h"

namespace nolvex::bench {
namespace {

void tickRow(benchmark::State& state, bool unlocked) {
  QTemporaryDir dir;
  Container container;
  container.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                 std::make_shared<RootedAppFolders>(dir.path())));
  const QDateTime start(QDate(2025, 6, 10), QTime(10, 0));
  auto clock = std::make_shared<FixedClock>(start.addSecs(20 * 60));
  container.overrideWith(clockProvider, std::shared_ptr<const Clock>(clock));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  // A running task of two hours, a sixth of it gone.
  const QString id =
      repo.tasks()
          .createBlock(start, start.addSecs(2 * 3600), {.title = QStringLiteral("Deep work")})
          .value()
          .id;
  container.read(selectionProvider).selectOnly(id);
  if (unlocked) container.set(unlockedActiveTaskIdProvider, std::optional<QString>(id));
  BlockActions row(container);
  row.resize(900, 40);
  QCoreApplication::processEvents();
  const int madeBefore = row.widgetsMade();
  qint64 ticks = 0;
  qint64 changed = 0;
  for (auto _ : state) {
    // Keep the task running: back to its twentieth minute every hour of ticks.
    clock->set(start.addSecs(20 * 60 + ticks % 3600));
    ++ticks;
    const TaskActionRowModel before = row.model();
    row.refresh();
    state.PauseTiming();
    if (!(row.model() == before)) ++changed;
    state.ResumeTiming();
  }
  state.counters["widgets_made_per_tick"] =
      static_cast<double>(row.widgetsMade() - madeBefore) / static_cast<double>(ticks);
  state.counters["model_changed_share"] = static_cast<double>(changed) / static_cast<double>(ticks);
}

// The locked row: a countdown that turns every minute.
void BM_TaskRowTickLocked(benchmark::State& state) {
  tickRow(state, false);
}
// The full row of the same task after "Edit": eighteen controls, the deadline read every tick.
void BM_TaskRowTickFull(benchmark::State& state) {
  tickRow(state, true);
}
BENCHMARK(BM_TaskRowTickLocked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TaskRowTickFull)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
