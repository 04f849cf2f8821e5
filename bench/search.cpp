// Speed of the repository's search as the palette calls it on every keystroke: the exact pass,
// the typo-tolerant pass that runs when nothing matches exactly, and the search over everything
// (all after a first search has read the tasks), and the first search after a write. Then the
// first search over a planner of years (100,000 tasks) as the window meets it: read on the
// window's thread when asked, or read beforehand on a worker from the first frame on, the search
// asked 4 s later: the longest stall of the window's loop and the first search's own time.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "BenchSupport.h"
#include "HistoryFill.h"
#include "core/Clock.h"
#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "data/TaskQueries.h"
#include "models/page/PageBlockFactory.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/BoardStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSearchPreparation.h"
#include "state/repository/TaskSearchStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

// A planner over a temporary folder holding `count` tasks with a description, a checklist, tags
// and the default page blocks, plus a few pins, daily notes and board cards.
class FilledPlanner {
 public:
  explicit FilledPlanner(int count) {
    AppDatabase& db = *container_.read(databaseProvider);
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    const std::optional<QString> blocks =
        encodePageBlocks(defaultPageBlocks([] { return newId(); }));
    (void)bench::insertTasks(db, count, [&](int i) {
      TaskBlock row = bench::scheduledTask(base.addSecs(i * 3600LL), 1800);
      row.title = QStringLiteral("Task %1 review meeting").arg(i);
      row.description = QStringLiteral("Notes about project %1, budget and the next steps").arg(i);
      row.checklistJson = QStringLiteral(R"([{"id":"a","text":"Prepare slides","done":false},)"
                                         R"({"id":"b","text":"Send summary","done":true}])");
      row.tagsJson = QStringLiteral(R"(["work","project-%1"])").arg(i % 50);
      row.attachmentsJson = QStringLiteral(R"(["files/%1/report.pdf"])").arg(i);
      row.completedSegmentsJson = row.propertiesJson = row.commentsJson = QStringLiteral("[]");
      row.historyJson = QStringLiteral("[]");
      row.pageBlocksJson = blocks;
      row.createdAt = row.updatedAt = base;
      return row;
    });
    for (int i = 0; i < 50; ++i) {
      (void)repository().markers().addPin(QStringLiteral("Pinned thought %1").arg(i));
      (void)repository().markers().setDailyNote(QStringLiteral("Day %1 went fine").arg(i),
                                                base.addDays(i));
      (void)repository().boards().addBoardItem({0, 0}, std::nullopt, BoardItemKind::note,
                                               QStringLiteral("Moodboard idea %1").arg(i));
    }
  }

  TaskRepository& repository() { return *container_.read(taskRepositoryProvider); }

 private:
  bench::BenchPlanner planner_;
  Container& container_ = planner_.container();
};

void searchExact(benchmark::State& state) {
  FilledPlanner planner(static_cast<int>(state.range(0)));
  (void)planner.repository().taskSearch().search(QStringLiteral("first"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        planner.repository().taskSearch().search(QStringLiteral("review project-7")));
  }
}
BENCHMARK(searchExact)->Arg(10000)->Unit(benchmark::kMillisecond);

void searchAfterAWrite(benchmark::State& state) {
  FilledPlanner planner(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    (void)planner.repository().markers().addPin(QStringLiteral("write %1").arg(i++));
    benchmark::DoNotOptimize(
        planner.repository().taskSearch().search(QStringLiteral("review project-7")));
  }
}
BENCHMARK(searchAfterAWrite)->Arg(10000)->Unit(benchmark::kMillisecond);

void searchFuzzy(benchmark::State& state) {
  FilledPlanner planner(static_cast<int>(state.range(0)));
  (void)planner.repository().taskSearch().search(QStringLiteral("first"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(planner.repository().taskSearch().search(QStringLiteral("buget")));
  }
}
BENCHMARK(searchFuzzy)->Arg(10000)->Unit(benchmark::kMillisecond);

void searchEverything(benchmark::State& state) {
  FilledPlanner planner(static_cast<int>(state.range(0)));
  (void)planner.repository().taskSearch().search(QStringLiteral("first"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        planner.repository().taskSearch().searchEverything(QStringLiteral("idea")));
  }
}
BENCHMARK(searchEverything)->Arg(10000)->Unit(benchmark::kMillisecond);

// One planner of years for both cases, made on first use and kept until the runs end; each case
// searches through a repository of its own, so that each search meets an unread corpus.
std::unique_ptr<bench::BenchPlanner> history;

void firstSearchOverHistory(benchmark::State& state) {
  const bool prepared = state.range(0) != 0;
  if (!history) {
    history = std::make_unique<bench::BenchPlanner>();
    Container& container = history->container();
    if (Status filled = bench::fillHistory(*container.read(databaseProvider),
                                           container.read(clockProvider)->now(), 100000);
        !filled) {
      state.SkipWithError(filled.error().toStdString().c_str());
      return;
    }
  }
  Container& container = history->container();
  constexpr int kAskAfterMs = 4000;
  for (auto _ : state) {
    TaskRepository repository(container.read(databaseProvider),
                              container.read(undoManagerProvider), container.read(clockProvider));
    qint64 searchMs = 0;
    const qint64 stall = bench::longestMainLoopStall([&](QEventLoop& loop) {
      if (prepared) prepareTaskSearch(repository);
      QTimer::singleShot(prepared ? kAskAfterMs : 0, &loop, [&] {
        QElapsedTimer searching;
        searching.start();
        benchmark::DoNotOptimize(repository.taskSearch().search(QStringLiteral("dentist")));
        searchMs = searching.elapsed();
        // A few ticks more, so that the stall of the search itself is measured.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
      });
    });
    state.counters["longest_stall_ms"] = double(stall);
    state.counters["first_search_ms"] = double(searchMs);
  }
}
BENCHMARK(firstSearchOverHistory)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv, [] { nolvex::history.reset(); });
}
