// One clock tick of the inspector panel on a 5-page task with 200 checklist steps and 50
// comments: the page's plan worked out again and the widgets brought up to date in place. Reports
// the widgets made per tick, which stays 0 while nothing changed.

#include <QCoreApplication>
#include <QSet>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "models/task/ChecklistItem.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/ThemeCells.h"
#include "widgets/inspector/InspectorPanel.h"

namespace nolvex::bench {
namespace {

QString busyInspectorTask(TaskRepository& repo, const QDateTime& now) {
  const QString id =
      repo.tasks()
          .createBlock(now.addSecs(1800), now.addSecs(5400), {.title = QStringLiteral("Busy")})
          .value()
          .id;
  QList<ChecklistItem> steps;
  for (int i = 0; i < 200; ++i) {
    steps.append(ChecklistItem{.id = QStringLiteral("s%1").arg(i),
                               .text = QStringLiteral("Step %1").arg(i),
                               .done = i % 3 == 0});
  }
  (void)repo.pages().setPageChecklist(id, 1, steps);
  for (int i = 0; i < 50; ++i)
    (void)repo.fields().addComment(id, QStringLiteral("Comment %1").arg(i));
  for (int page = 0; page < 4; ++page) (void)repo.pages().addPage(id);
  return id;
}

void tickPanel(benchmark::State& state, bool reading) {
  BenchPlanner planner;
  Container& container = planner.container();
  // No theme catalogue is fetched from the network.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  const QString id = busyInspectorTask(repo, container.read(clockProvider)->now());
  InspectorPanel panel(container, id);
  panel.resize(420, 800);
  if (reading) panel.readWithoutEditing();
  QCoreApplication::processEvents();
  double made = 0;
  for (auto _ : state) {
    const QList<QWidget*> before = panel.findChildren<QWidget*>();
    panel.rebuild();
    state.PauseTiming();
    const QSet<QWidget*> known(before.begin(), before.end());
    for (QWidget* child : panel.findChildren<QWidget*>()) made += known.contains(child) ? 0 : 1;
    state.ResumeTiming();
  }
  state.counters["widgets_made_per_tick"] = made / static_cast<double>(state.iterations());
}

void BM_InspectorTickEditing(benchmark::State& state) {
  tickPanel(state, false);
}
void BM_InspectorTickReading(benchmark::State& state) {
  tickPanel(state, true);
}
BENCHMARK(BM_InspectorTickEditing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InspectorTickReading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
