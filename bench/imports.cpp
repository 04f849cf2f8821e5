// Speed of the imports: the planner's own JSON export read back into a filled database, a large
// calendar imported and imported again, and other tools' notes with links between them plus a
// big CSV file, with the link pass alone timed apart. Each reports entries (or files) a second.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>

#include "BenchSupport.h"
#include "data/DatabaseProvider.h"
#include "models/export/JsonExport.h"
#include "models/imports/ForeignImport.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

constexpr int kImportLanes = 5;

// A planner whose database holds `tasks` scheduled tasks, one every half hour, on five lanes.
class ImportPlanner {
 public:
  explicit ImportPlanner(int tasks) {
    AppDatabase& db = *container().read(databaseProvider);
    for (int lane = 1; lane < kImportLanes; ++lane) {
      Track row;
      row.id = QStringLiteral("lane-%1").arg(lane);
      row.name = row.id;
      row.position = lane;
      row.createdAt = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
      (void)db.upsertTrack(row.toCompanion());
    }
    const QDateTime base(QDate(2025, 1, 1), QTime(0, 0));
    (void)bench::insertTasks(db, tasks, [&](int i) {
      TaskBlock row = bench::scheduledTask(base.addSecs(i * 1800LL), 3600);
      row.trackId = i % kImportLanes == 0 ? QStringLiteral("default")
                                          : QStringLiteral("lane-%1").arg(i % kImportLanes);
      return row;
    });
  }

  Container& container() { return planner_.container(); }
  TaskRepository& repository() { return *container().read(taskRepositoryProvider); }

 private:
  bench::BenchPlanner planner_;
};

// The export of `count` new tasks spread over the same months as the planner's own.
QString jsonExportOf(int count) {
  std::vector<TaskBlock> rows;
  const QDateTime base(QDate(2025, 1, 1), QTime(0, 15));
  for (int i = 0; i < count; ++i) {
    TaskBlock row = bench::scheduledTask(base.addSecs(i * 1800LL), 2700);
    row.title = QStringLiteral("Imported %1").arg(i);
    row.colorValue = 0xFF2196F3;
    row.checklistJson = QStringLiteral(R"([{"id":"a","text":"one step","done":false}])");
    row.tagsJson = QStringLiteral(R"(["work"])");
    rows.push_back(row);
  }
  return buildJson(rows);
}

void jsonImport(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const QString text = jsonExportOf(entries);
  int emissions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<ImportPlanner>(10000);
    int seen = 0;
    DatabaseWatch watch =
        planner->repository().tasks().watchTaskChanges([&seen](const Result<quint64>&) { ++seen; });
    QCoreApplication::processEvents();
    seen = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(planner->repository().imports().importJson(text));
    QCoreApplication::processEvents();
    state.PauseTiming();
    emissions = seen;
    watch.cancel();
    planner.reset();
    state.ResumeTiming();
  }
  state.counters["entries/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * entries, benchmark::Counter::kIsRate);
  state.counters["watch emissions"] = emissions;
}
BENCHMARK(jsonImport)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

QString calendarOf(int events) {
  QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
  const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
  for (int i = 0; i < events; ++i) {
    const QDateTime start = base.addSecs(i * 3600LL);
    text += QStringLiteral(
                "BEGIN:VEVENT\r\nUID:event-%1@example.com\r\nSUMMARY:Meeting %1\r\n"
                "DTSTART;TZID=Europe/Berlin:%2\r\nDURATION:PT45M\r\n"
                "DESCRIPTION:Agenda for meeting %1\\, with notes\r\nLOCATION:Room %3\r\n"
                "END:VEVENT\r\n")
                .arg(i)
                .arg(start.toString(QStringLiteral("yyyyMMdd'T'HHmmss")))
                .arg(i % 12);
  }
  return text + QStringLiteral("END:VCALENDAR\r\n");
}

void calendarImport(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  const bool again = state.range(1) != 0;
  const QString text = calendarOf(events);
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<ImportPlanner>(0);
    if (again) (void)planner->repository().imports().importIcs(text, QStringLiteral("Big.ics"));
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        planner->repository().imports().importIcs(text, QStringLiteral("Big.ics")));
    state.PauseTiming();
    planner.reset();
    state.ResumeTiming();
  }
  state.counters["events/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * events,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(calendarImport)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->ArgNames({"events", "rerun"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// 500 notes, each linking to the next three, and one CSV file of 5,000 rows.
QList<PickedFile> notesAndTable(int notes, int rows) {
  QList<PickedFile> files;
  for (int i = 0; i < notes; ++i) {
    QString text =
        QStringLiteral("---\ntitle: Note %1\ntags: [vault, n%1]\n---\n## Links\n").arg(i);
    for (int k = 1; k <= 3; ++k) {
      text += QStringLiteral("- see [[Note %1]] and #topic/%2\n").arg((i + k) % notes).arg(k);
    }
    text += QStringLiteral(
                "\nA paragraph about note %1 with ![[pic.png]].\n\n| a | b |\n|---|---|\n"
                "| 1 | 2 |\n")
                .arg(i);
    files.append({QStringLiteral("Note %1.md").arg(i), text});
  }
  QString csv = QStringLiteral("Name,Status,Owner,Due\r\n");
  for (int r = 0; r < rows; ++r)
    csv += QStringLiteral("Row %1,open,\"Ann, B\",2025-03-03\r\n").arg(r);
  files.append({QStringLiteral("Table.csv"), csv});
  return files;
}

void foreignImport(benchmark::State& state) {
  const QList<PickedFile> files = notesAndTable(500, 5000);
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<ImportPlanner>(0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(planner->repository().imports().importForeignFiles(files));
    state.PauseTiming();
    planner.reset();
    state.ResumeTiming();
  }
  state.counters["files/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * files.size(), benchmark::Counter::kIsRate);
}
BENCHMARK(foreignImport)->Unit(benchmark::kMillisecond)->Iterations(2);

// The link pass alone: the 500 notes' blocks resolved against a map of their titles.
void foreignLinkPass(benchmark::State& state) {
  const QList<PickedFile> files = notesAndTable(500, 0);
  int next = 0;
  const BlockIdGenerator ids = [&next] { return QStringLiteral("i%1").arg(next++); };
  QList<QList<PageBlock>> pages;
  WikiTitleMap titles;
  for (qsizetype i = 0; i + 1 < files.size(); ++i) {
    const ImportedPage page = ForeignImport::readMarkdown(*files[i].text, files[i].name, ids);
    titles.insert(page.title.toLower(), {QStringLiteral("id-%1").arg(i), page.title});
    pages.append(page.blocks);
  }
  for (auto _ : state) {
    for (const auto& blocks : pages) {
      benchmark::DoNotOptimize(ForeignImport::resolveWikiLinks(blocks, titles));
    }
  }
  state.counters["notes/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * pages.size(), benchmark::Counter::kIsRate);
}
BENCHMARK(foreignLinkPass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
