// Speed of the text exports over a whole timeline: each builder over generated tasks with pages,
// checklists, tags and properties (1,000, 10,000 and 50,000 rows), the JSON's bytes alone and
// the whole JSON export of a stored history (10,000, 50,000 and 100,000 tasks, with the longest
// stall of the window's loop meanwhile), and the moodboard over as many cards. Each run reports
// the output's size and the peak resident memory of that benchmark alone (the peak is reset
// before it starts).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "data/DatabaseProvider.h"
#include "models/export/TimelineExport.h"
#include "platform/FilePicker.h"
#include "state/export/RepositoryExportRecords.h"
#include "state/repository/RepositoryReaders.h"
#include "state/repository/TaskRepository.h"

#include "models/export/BoardMarkdownExport.h"
#include "models/export/CsvExport.h"
#include "models/export/IcsExport.h"
#include "models/export/JsonExport.h"
#include "models/export/MarkdownExport.h"
#include "models/page/BlockPage.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskProperty.h"

namespace {

// Gives four steps whose ids combine the task and step numbers, so they differ between tasks. Done
// marks alternate with the sum of both numbers: task 5 has steps 1 and 3 done, task 6 has steps 0
// and 2.
QList<nolvex::ChecklistItem> exportBenchChecklist(int i) {
  QList<nolvex::ChecklistItem> steps;
  for (int s = 0; s < 4; ++s) {
    nolvex::ChecklistItem step;
    step.id = QStringLiteral("s%1-%2").arg(i).arg(s);
    step.text = QStringLiteral("Step %1 of task %2, with a few words").arg(s).arg(i);
    step.done = (i + s) % 2 == 0;
    // The last step hangs under the first one of the same task, so the checklist is nested rather
    // than flat. The parent's id must keep the form built above.
    if (s == 3) step.parentId = QStringLiteral("s%1-0").arg(i);
    steps.append(step);
  }
  return steps;
}

// Everything here derives from the index and the count, so two calls with the same count give
// equal tasks. Starts fall on hour slots picked by i * 7919 modulo count: with 1,000 tasks the
// slots run 0, 919, 838, 757. 7919 is prime and divides none of the sizes used, so each slot is
// taken once and the 45-minute tasks never overlap. The product is an int and would overflow from
// index 271,182 on, well above the 100,000 tasks asked for below.
std::vector<nolvex::TaskBlock> exportBenchTasks(int count) {
  std::vector<nolvex::TaskBlock> tasks;
  tasks.reserve(static_cast<size_t>(count));
  const QDateTime first(QDate(2025, 1, 6), QTime(8, 0));
  for (int i = 0; i < count; ++i) {
    nolvex::TaskBlock task;
    // The number is padded to eight digits, so ids have equal length and their text order matches
    // their numeric order.
    task.id = QStringLiteral("task-%1-0000-4000-8000-000000000000").arg(i, 8, 10, QLatin1Char('0'));
    task.title = QStringLiteral("Review: the quarterly plan, part %1 🎯").arg(i);
    // The semicolon and the line break, like the comma in the title, are characters that iCalendar
    // text has to escape, and a line break or comma forces quotes in CSV.
    task.description = QStringLiteral("Notes for the review; bring the numbers\nand the draft.");
    task.colorValue = 0xFF2196F3;
    // Starts run backwards in blocks so the readable exports really sort.
    task.start = first.addSecs(qint64{(i * 7919) % count} * 3600);
    task.end = task.start.addSecs(45 * 60);
    task.originalPlannedSeconds = 45 * 60;
    task.state = i % 3 == 0 ? QStringLiteral("completed") : QStringLiteral("upcoming");
    // Only the completed third carries a rating; the others leave it null, so both cases occur in
    // the rows.
    task.rating = i % 3 == 0 ? std::optional<qint64>(4) : std::nullopt;
    task.priority = QStringLiteral("high");
    task.rootTaskId = task.id;
    task.checklistJson = nolvex::encodeChecklist(exportBenchChecklist(i));
    task.tagsJson = QStringLiteral(R"(["deep-work","review"])");
    task.propertiesJson = nolvex::TaskProperty::encode({{"owner", "Ann"}, {"due on", "2025-03-03"}});
    nolvex::BlockPage page;
    page.id = QStringLiteral("p1");
    page.description = QStringLiteral("Second page text");
    // Reuses the string encoded above instead of encoding the checklist again, so both pages of a
    // task hold the same step ids.
    page.checklistJson = task.checklistJson;
    task.additionalPagesJson = nolvex::encodeAdditionalPages({page});
    task.createdAt = task.start;
    task.updatedAt = task.start;
    tasks.push_back(std::move(task));
  }
  return tasks;
}

// Shared body of the benchmarks whose builder returns a QString. The tasks are made outside the
// timed loop, and freeing each text at the end of its run is timed along with building it.
void runExportBench(benchmark::State& state,
                    const std::function<QString(const std::vector<nolvex::TaskBlock>&)>& build) {
  const std::vector<nolvex::TaskBlock> tasks = exportBenchTasks(static_cast<int>(state.range(0)));
  // Reset only after the tasks exist, so memory used briefly while making them does not set the
  // peak. The list itself stays alive and still counts towards it.
  nolvex::bench::resetPeakResident();
  qsizetype size = 0;
  for (auto _ : state) {
    const QString text = build(tasks);
    size = text.size();
    benchmark::DoNotOptimize(text.constData());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // A QString holds UTF-16, two bytes per unit, hence the doubling: 1,048,576 units are reported
  // as 2 MiB. This is the size in memory, not that of a UTF-8 file.
  state.counters["output_MiB"] = static_cast<double>(size) * 2 / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = nolvex::bench::peakResidentMiB();
}

// A fixed moment instead of the current time, so the exports that are given it get the same input
// on each run.
const QDateTime kExportBenchNow(QDate(2025, 6, 10), QTime(10, 15));

void BM_BuildIcs(benchmark::State& state) {
  runExportBench(state, [](const auto& tasks) { return nolvex::buildIcs(tasks, kExportBenchNow); });
}
void BM_BuildMarkdown(benchmark::State& state) {
  runExportBench(state, [](const auto& tasks) {
    return nolvex::buildMarkdown(tasks, nolvex::ClockCycle::twentyFourHour);
  });
}
void BM_BuildCsv(benchmark::State& state) {
  runExportBench(state, [](const auto& tasks) { return nolvex::buildCsv(tasks); });
}
void BM_BuildJson(benchmark::State& state) {
  runExportBench(state, [](const auto& tasks) { return nolvex::buildJson(tasks); });
}
// The bytes the JSON export writes to its file (the text above is these, decoded).
void BM_BuildJsonBytes(benchmark::State& state) {
  const std::vector<nolvex::TaskBlock> tasks = exportBenchTasks(static_cast<int>(state.range(0)));
  nolvex::bench::resetPeakResident();
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray bytes = nolvex::buildJsonUtf8(tasks);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.constData());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // A QByteArray's size is already in bytes, so nothing is doubled here, unlike in the text
  // benchmarks.
  state.counters["output_MiB"] = static_cast<double>(size) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = nolvex::bench::peakResidentMiB();
}

void BM_BuildBoardMarkdown(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<nolvex::BoardItem> cards;
  std::vector<nolvex::BoardConnection> connections;
  for (int i = 0; i < count; ++i) {
    nolvex::BoardItem card;
    card.id = QStringLiteral("card-%1").arg(i);
    card.kind = i % 2 == 0 ? QStringLiteral("note") : QStringLiteral("link");
    card.content = i % 2 == 0 ? QStringLiteral("An idea worth keeping\nwith a second line")
                              : QStringLiteral("https://example.org/page/%1").arg(i);
    card.x = (i * 37) % 2000;
    // The range is ten times the card count and shares no factor with 7919, so no two cards have
    // the same y, and they are not listed in order of height: with 1,000 cards, y starts 0, 7919,
    // 5838.
    card.y = (i * 7919) % (count * 10);
    cards.push_back(card);
    nolvex::BoardConnection connection;
    connection.fromItemId = card.id;
    // Each card points to the next and the last one back to card 0, which closes a ring and leaves
    // no connection without a target.
    connection.toItemId = QStringLiteral("card-%1").arg((i + 1) % count);
    connection.label = QStringLiteral("next");
    connections.push_back(connection);
  }
  nolvex::bench::resetPeakResident();
  qsizetype size = 0;
  for (auto _ : state) {
    const QString text = nolvex::buildBoardMarkdown(connections, cards, kExportBenchNow);
    size = text.size();
    benchmark::DoNotOptimize(text.constData());
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["output_MiB"] = static_cast<double>(size) * 2 / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = nolvex::bench::peakResidentMiB();
}

// Answers every save dialog with one path.
class BenchSavePicker final : public nolvex::FilePicker {
 public:
  explicit BenchSavePicker(QString path) : path_(std::move(path)) {}
  bool isAvailable() const override { return true; }
  // Answers at once with an empty list, since the export needs only the save dialog.
  void pickFiles(nolvex::FileKind, bool, std::function<void(const QStringList&)> done) override {
    done({});
  }
  void openFiles(const nolvex::OpenDialogRequest&,
                 std::function<void(const QStringList&)> done) override {
    done({});
  }
  // Calls back before returning, so no dialog delays the measured export. Repeated saves would all
  // go to the same path.
  void saveFile(const nolvex::SaveDialogRequest&,
                std::function<void(const QString&)> done) override {
    done(path_);
  }
  void pickFolder(std::function<void(const QString&)> done) override { done({}); }

 private:
  QString path_;
};

// The JSON export as the planner runs it over a stored history of that many tasks: the tasks
// read on a worker over a second connection, the file made on workers and written, with the
// longest stall of the window's loop meanwhile (the lag of a 5 ms timer) and the file's size.
void BM_JsonExportOfPlanner(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  nolvex::bench::BenchPlanner planner;
  nolvex::Container& container = planner.container();
  const std::vector<nolvex::TaskBlock> tasks = exportBenchTasks(count);
  const nolvex::Status stored = nolvex::bench::insertTasks(
      *container.read(nolvex::databaseProvider), count, [&](int i) { return tasks[size_t(i)]; });
  // After this call the loop below runs no iterations, but the rest of the function still executes
  // and sets its counters.
  if (!stored) state.SkipWithError(stored.error().toUtf8().constData());
  // Removes the folder and the exported file when it goes out of scope, so the file's size has to
  // be read before the function ends.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("export.json"));
  nolvex::bench::resetPeakResident();
  qint64 stall = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto records = nolvex::repositoryExportRecords(
        container.read(nolvex::taskRepositoryProvider),
        std::make_shared<nolvex::RepositoryReaders>(container.read(nolvex::databaseProvider),
                                                    container.read(nolvex::clockProvider)));
    const nolvex::ExportContext context{std::make_shared<BenchSavePicker>(path), kExportBenchNow};
    QElapsedTimer clock;
    // Started after the records and context are made: export_ms leaves out that setup, while the
    // benchmark's own time includes it.
    clock.start();
    // The callback only starts the export and returns; the loop then runs until the continuation
    // quits it. Without that quit on success the measurement would not end.
    stall = nolvex::bench::longestMainLoopStall([&](QEventLoop& loop) {
      nolvex::exportTimeline(records, context, nolvex::ExportFormat::json)
          .then(&loop, [&loop](const nolvex::SavedExport& saved) {
            // Ends the whole process on a failed export, so no figures are reported for a file
            // that was not saved.
            if (!saved) qFatal("%s", qPrintable(saved.error()));
            loop.quit();
          });
    });
    seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  }
  state.counters["export_ms"] = seconds * 1000;
  state.counters["longest_stall_ms"] = static_cast<double>(stall);
  state.counters["file_MiB"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = nolvex::bench::peakResidentMiB();
}
// One iteration per size, because the stall and the seconds are overwritten on each run and would
// otherwise describe only the last one.
BENCHMARK(BM_JsonExportOfPlanner)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Expands to the calls chained onto a BENCHMARK registration, so it must directly follow one, and
// the semicolon comes from the place of use.
#define NOLVEX_EXPORT_SIZES ->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BuildIcs) NOLVEX_EXPORT_SIZES;
BENCHMARK(BM_BuildMarkdown) NOLVEX_EXPORT_SIZES;
BENCHMARK(BM_BuildCsv) NOLVEX_EXPORT_SIZES;
BENCHMARK(BM_BuildJson) NOLVEX_EXPORT_SIZES;
// Takes the same sizes as the planner's export above, so the cost of making the bytes can be set
// against the whole export.
BENCHMARK(BM_BuildJsonBytes)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBoardMarkdown) NOLVEX_EXPORT_SIZES;

}  // namespace

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
