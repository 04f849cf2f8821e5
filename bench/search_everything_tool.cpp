// Speed of the agent's search_everything through its handler, over 10,000 and 50,000 tasks with
// 200 pins, 365 daily notes and 2,000 board cards: a query found by substring, and one found
// only by the typo-tolerant pass. Reported per call, with the answer's size in characters.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpTool.h"
#include "mcp/TarpinTools.h"
#include "platform/PlatformCells.h"
#include "state/repository/BoardStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

constexpr int kEverythingPins = 200;
constexpr int kEverythingDailyNotes = 365;
// Laid out 40 to a row, which makes 50 rows.
constexpr int kEverythingCards = 2000;

class EverythingPlanner {
 public:
  // Tasks go to the database in bulk, the rest through the repository. No task or card text holds
  // "garden" or "quarterly": the first is only in the pins, the second only in the daily notes.
  // More tasks therefore mean more text to look through, not more places with the word.
  explicit EverythingPlanner(int taskCount) {
    AppDatabase& db = *container_.read(databaseProvider);
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    (void)bench::insertTasks(db, taskCount, [&](int i) {
      TaskBlock row = bench::scheduledTask(base.addSecs(i * 3600LL), 1800);
      row.title = QStringLiteral("Task %1 review meeting").arg(i);
      row.description = QStringLiteral("Notes about project %1 and the next steps").arg(i);
      // The numbers are filled in one after the other: task 100 gets files/100/report-3.pdf.
      row.attachmentsJson = QStringLiteral(R"(["files/%1/report-%2.pdf"])").arg(i).arg(i % 97);
      row.checklistJson = row.completedSegmentsJson = row.propertiesJson = row.commentsJson =
          row.historyJson = QStringLiteral("[]");
      row.createdAt = row.updatedAt = base;
      return row;
    });
    TaskRepository& repository = *container_.read(taskRepositoryProvider);
    for (int i = 0; i < kEverythingPins; ++i)
      (void)repository.markers().addPin(
          QStringLiteral("Pinned thought %1 about the garden").arg(i));
    // One note a day from 1 January 2024, so no two share a date.
    for (int i = 0; i < kEverythingDailyNotes; ++i)
      (void)repository.markers().setDailyNote(
          QStringLiteral("Day %1 went fine, quarterly plan").arg(i), base.addDays(i));
    // The remainder gives the column and the whole division the row: card 85 lies at (1000, 400),
    // the last one at (7800, 9800).
    for (int i = 0; i < kEverythingCards; ++i)
      (void)repository.boards().addBoardItem({double(i % 40) * 200, double(i / 40) * 200},
                                             std::nullopt, BoardItemKind::note,
                                             QStringLiteral("Moodboard idea %1").arg(i));
    // The list is a temporary that is gone after the loop, so the handler is moved out to keep it.
    // If no tool has this name, handler_ stays empty.
    for (McpTool& tool : buildTarpinTools(container_.read(taskRepositoryProvider),
                                          container_.read(appFoldersProvider)))
      if (tool.name == QLatin1String("search_everything")) handler_ = std::move(tool.handler);
  }

  QString call(const char* query) { return handler_(Json{{"query", query}}); }

 private:
  bench::BenchPlanner planner_;
  Container& container_ = planner_.container();
  // Declared last and so destroyed first, while the container it was built from still exists.
  McpToolHandler handler_;
};

void runEverythingSearch(benchmark::State& state, const char* query) {
  EverythingPlanner planner(static_cast<int>(state.range(0)));
  // An untimed call first, so that what only a first search has to do, such as reading the tasks,
  // stays out of the loop.
  qsizetype size = planner.call(query).size();
  for (auto _ : state) {
    const QString answer = planner.call(query);
    // Keeps the length of the latest answer, in UTF-16 units; it is not a sum over the calls.
    size = answer.size();
    benchmark::DoNotOptimize(answer.data());
  }
  state.counters["calls/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["answer chars"] = double(size);
}

// Every pin holds "garden" as a plain substring.
void searchEverythingSubstring(benchmark::State& state) {
  runEverythingSearch(state, "garden");
}
// Each run fills a planner of its own before the timing starts, so the larger case takes much
// longer to set up than its figures show.
BENCHMARK(searchEverythingSubstring)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// "quartrly" is in nothing as written; only the typo-tolerant pass finds "quarterly".
void searchEverythingFuzzy(benchmark::State& state) {
  runEverythingSearch(state, "quartrly");
}
BENCHMARK(searchEverythingFuzzy)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
