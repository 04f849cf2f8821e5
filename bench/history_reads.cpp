// Speed of the readers that look over a planner's whole history, among 10,000 and 50,000 tasks,
// three a day back from today (about 9 and 45 years), each with a description, tags, a history
// and a page: "on this day", the chronically pushed tasks, the tasks carrying a tag, a saved
// selection of 40 tasks and a saved filter, the link picker's latest tasks and the search (a query
// found as written, one found only within typos, each repeated and first after a write); beside
// them, every live task read whole. Milliseconds per call, through the repository.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>
#include <memory>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "data/DatabaseProvider.h"
#include "models/filter/FilterRule.h"
#include "models/page/PageLayout.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskTag.h"
#include "state/palette/LinkCandidates.h"
#include "state/repository/HabitStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSearchStore.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

// Every this many tasks one carries the searched tag, and one has been moved five times.
constexpr int kHistoryBenchTaggedEvery = 7;
constexpr int kHistoryBenchMovedEvery = 10;
constexpr int kHistoryBenchSelected = 40;

TaskBlock historyBenchTask(int i, const QDateTime& now) {
  TaskBlock row = bench::scheduledTask(now.addSecs(-(i / 3) * 86400LL - (i % 3 + 1) * 3 * 3600LL),
                                       1800);
  row.title = QStringLiteral("Task %1 review").arg(i);
  row.description = QStringLiteral("Notes about project %1 and the next steps").arg(i % 97);
  row.state = i % 4 == 0 ? QStringLiteral("missed") : QStringLiteral("completed");
  row.tagsJson = TaskTag::encode(
      {QStringLiteral("area-%1").arg(i % 5),
       i % kHistoryBenchTaggedEvery == 0 ? QStringLiteral("deep-work") : QStringLiteral("misc")});
  QList<HistoryEvent> history{{row.start, HistoryEventType::created, QStringLiteral("Created")}};
  if (i % kHistoryBenchMovedEvery == 0) {
    for (int move = 0; move < 5; ++move) {
      history.append({row.start, HistoryEventType::moved, QStringLiteral("Moved")});
    }
  }
  history.append({row.end, HistoryEventType::completed, QStringLiteral("10:00")});
  row.historyJson = encodeHistory(history);
  PageBlock text;
  text.id = QStringLiteral("text-%1").arg(i);
  text.kind = PageBlockKind::text;
  text.body = QStringLiteral("A paragraph of notes about the meeting and what follows from it.");
  PageLayout layout;
  layout.blocks = {text};
  row.pageBlocksJson = layout.encode();
  return row;
}

struct HistoryBenchPlanner {
  bench::BenchPlanner planner;
  std::shared_ptr<TaskRepository> repository;
  SavedSelection selection;
  SavedSelection filter;

  explicit HistoryBenchPlanner(int count) {
    Container& container = planner.container();
    repository = container.read(taskRepositoryProvider);
    const QDateTime now = repository->clock().now();
    QStringList picked;
    (void)bench::insertTasks(*container.read(databaseProvider), count, [&](int i) {
      TaskBlock row = historyBenchTask(i, now);
      if (i % (count / kHistoryBenchSelected) == 0) picked << row.id;
      return row;
    });
    selection = repository->markers().saveSelection(QStringLiteral("Picked"), picked).value();
    FilterRule rule;
    rule.states = {BlockState::completed};
    rule.tags = {QStringLiteral("deep-work")};
    rule.within = 30;
    filter = repository->markers().saveFilter(QStringLiteral("Deep work"), rule).value();
  }
};

// One planner per size, made once and kept for every benchmark of that size.
HistoryBenchPlanner& historyPlanner(int count) {
  static std::map<int, std::unique_ptr<HistoryBenchPlanner>> planners;
  auto& made = planners[count];
  if (!made) made = std::make_unique<HistoryBenchPlanner>(count);
  return *made;
}

template <class Fn>
void runHistoryRead(benchmark::State& state, Fn&& read) {
  HistoryBenchPlanner& planner = historyPlanner(static_cast<int>(state.range(0)));
  size_t found = 0;
  for (auto _ : state) {
    auto rows = read(planner);
    found = rows ? rows->size() : 0;
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(found);
}

// Makes both planners before the first timing, so that no reader pays for them.
void BM_MakeHistoryPlanners(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(&historyPlanner(10000));
    benchmark::DoNotOptimize(&historyPlanner(50000));
  }
}
BENCHMARK(BM_MakeHistoryPlanners)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every live task read whole: what each of these readers cost before it read only its rows.
void BM_EveryLiveTask(benchmark::State& state) {
  runHistoryRead(state, [](HistoryBenchPlanner& p) { return p.repository->tasks().getAllBlocks(); });
}
BENCHMARK(BM_EveryLiveTask)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_OnThisDay(benchmark::State& state) {
  runHistoryRead(state, [](HistoryBenchPlanner& p) { return p.repository->habits().onThisDay(); });
}
BENCHMARK(BM_OnThisDay)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ChronicallyPushed(benchmark::State& state) {
  runHistoryRead(state,
                 [](HistoryBenchPlanner& p) { return p.repository->habits().chronicallyPushed(); });
}
BENCHMARK(BM_ChronicallyPushed)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_TasksTagged(benchmark::State& state) {
  runHistoryRead(state, [](HistoryBenchPlanner& p) {
    return p.repository->fields().tasksTagged(QStringLiteral("deep-work"));
  });
}
BENCHMARK(BM_TasksTagged)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ResolveSavedSelection(benchmark::State& state) {
  runHistoryRead(state, [](HistoryBenchPlanner& p) {
    return p.repository->markers().resolveSelection(p.selection);
  });
}
BENCHMARK(BM_ResolveSavedSelection)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ResolveSavedFilter(benchmark::State& state) {
  runHistoryRead(state, [](HistoryBenchPlanner& p) {
    return p.repository->markers().resolveSelection(p.filter);
  });
}
BENCHMARK(BM_ResolveSavedFilter)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LatestLinkCandidates(benchmark::State& state) {
  runHistoryRead(state, [](HistoryBenchPlanner& p) {
    return latestLinkCandidates(p.repository->pages(), p.repository->clock().now(), {});
  });
}
BENCHMARK(BM_LatestLinkCandidates)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// "project 42" is written in one task of 97; "reviw 4217" is in none as written, so every task's
// text goes through the typo-tolerant pass.
const char* const kHistoryBenchQueries[] = {"project 42", "reviw 4217"};

void BM_SearchRepeated(benchmark::State& state) {
  const QString query = QString::fromLatin1(kHistoryBenchQueries[state.range(1)]);
  (void)historyPlanner(static_cast<int>(state.range(0))).repository->taskSearch().search(query);
  runHistoryRead(state,
                 [&](HistoryBenchPlanner& p) { return p.repository->taskSearch().search(query); });
}
BENCHMARK(BM_SearchRepeated)
    ->ArgsProduct({{10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The first search after one task's title changed and the change was told, as when the user
// edits a task and then opens the palette.
void BM_SearchAfterAWrite(benchmark::State& state) {
  const QString query = QString::fromLatin1(kHistoryBenchQueries[state.range(1)]);
  HistoryBenchPlanner& planner = historyPlanner(static_cast<int>(state.range(0)));
  auto some = planner.repository->taskSearch().search(QStringLiteral("task 1 review"));
  const QString edited = some && !some->empty() ? some->front().id : QString();
  size_t found = 0;
  int round = 0;
  // The planner was filled without its change notice being told; told now, it names every row.
  (void)planner.repository->fields().setTitle(edited, QStringLiteral("Task 1 review"));
  QCoreApplication::processEvents();
  (void)planner.repository->taskSearch().search(query);
  for (auto _ : state) {
    state.PauseTiming();
    (void)planner.repository->fields().setTitle(edited,
                                                QStringLiteral("Task 1 review %1").arg(++round));
    QCoreApplication::processEvents();
    state.ResumeTiming();
    auto rows = planner.repository->taskSearch().search(query);
    found = rows ? rows->size() : 0;
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchAfterAWrite)
    ->ArgsProduct({{10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The first 20 found, read whole, and the count of all: what the agent's task search answers.
void BM_SearchFirstTwenty(benchmark::State& state) {
  const QString query = QString::fromLatin1(kHistoryBenchQueries[state.range(1)]);
  (void)historyPlanner(static_cast<int>(state.range(0))).repository->taskSearch().search(query);
  runHistoryRead(state, [&](HistoryBenchPlanner& p) {
    auto page = p.repository->taskSearch().searchFirst(query, 20);
    return page ? Result<TaskBlocks>::success(std::move(page).value().shown)
                : Result<TaskBlocks>::failure(page.error());
  });
}
BENCHMARK(BM_SearchFirstTwenty)
    ->ArgsProduct({{10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_SearchEverythingRepeated(benchmark::State& state) {
  const QString query = QString::fromLatin1(kHistoryBenchQueries[state.range(1)]);
  (void)historyPlanner(static_cast<int>(state.range(0))).repository->taskSearch().search(query);
  runHistoryRead(state, [&](HistoryBenchPlanner& p) {
    return p.repository->taskSearch().searchEverything(query);
  });
}
BENCHMARK(BM_SearchEverythingRepeated)
    ->ArgsProduct({{10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
