// Speed of the imports: the planner's own JSON export read back into a filled database, a large
// calendar imported and imported again, and other tools' notes with links between them plus a
// big CSV file, with the link pass alone timed apart. Each reports entries (or files) a second.
// Then each import as the window runs it, at its limits: the file read and checked on a worker,
// then written over turns of the event loop, with the whole time, the longest stall of the
// window's loop (the lag of a 5 ms timer) and the peak resident memory of that run alone; the
// files refused past the limits, with the time and memory the refusal took; a challenge pack
// of the most entries, and the largest share link read.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "models/export/JsonExport.h"
#include "models/imports/ForeignImport.h"
#include "models/imports/ImportReaders.h"
#include "models/share/ShareLink.h"
#include "state/imports/ImportWriteRun.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/import/ImportLimits.h"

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

// ---- As the window runs them, at their limits ----

// A file of the text in a folder that lives as long as the benchmark.
QString benchFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder.path()).filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

// Reads on a worker, then writes the import over turns of the window's loop, as the flows do;
// reports the time, the longest stall of the loop meanwhile and the peak memory. A refusal is
// timed the same way; refused must say whether one is expected.
template <class Content>
void runAsTheWindowDoes(benchmark::State& state, ImportPlanner& planner,
                        std::function<ImportReading<Content>(const WorkWatch&)> read,
                        std::function<ImportWrite(Content)> write, bool refused = false) {
  bench::resetPeakResident();
  qint64 stall = 0;
  double seconds = 0;
  double readSeconds = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ImportWriteRun> run;
    bool wasRefused = false;
    stall = bench::longestMainLoopStall([&](QEventLoop& loop) {
      QtConcurrent::run([read] {
        return read(WorkWatch());
      }).then(&loop, [&](QFuture<ImportReading<Content>> done) {
        // Taken from the worker's result as the planner takes it, without a copy.
        ImportReading<Content> reading = done.takeResult();
        readSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (!reading.content) {
          wasRefused = reading.kind == ImportReading<Content>::Kind::refused;
          loop.quit();
          return;
        }
        run = std::make_unique<ImportWriteRun>(planner.container().read(taskRepositoryProvider),
                                               write(std::move(*reading.content)));
        QObject::connect(run.get(), &ImportWriteRun::finished, &loop,
                         [&loop](ImportWriteRun::End end, const QString& error) {
                           if (end != ImportWriteRun::End::written) {
                             qFatal("the import failed: %s", qPrintable(error));
                           }
                           loop.quit();
                         });
        run->start();
      });
    });
    seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (wasRefused != refused) state.SkipWithError("refused or not, against what was expected");
  }
  state.counters["total_ms"] = seconds * 1000;
  state.counters["read_ms"] = readSeconds * 1000;
  state.counters["longest_stall_ms"] = static_cast<double>(stall);
  state.counters["peak_MiB"] = bench::peakResidentMiB();
}

// The same loop with nothing to do, as long as a second: what the machine's own load costs.
void idleWindowLoop(benchmark::State& state) {
  qint64 stall = 0;
  for (auto _ : state) {
    stall = bench::longestMainLoopStall(
        [](QEventLoop& loop) { QTimer::singleShot(1000, &loop, &QEventLoop::quit); });
  }
  state.counters["longest_stall_ms"] = static_cast<double>(stall);
}
BENCHMARK(idleWindowLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

void calendarAtItsLimit(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path =
      benchFile(folder, QStringLiteral("Big.ics"), calendarOf(int(state.range(0))).toUtf8());
  ImportPlanner planner(0);
  auto& imports = planner.repository().imports();
  runAsTheWindowDoes<IcsParseResult>(
      state, planner,
      [path](const WorkWatch& watch) { return readCalendarFile(path, "Big.ics", watch); },
      [&imports](IcsParseResult parsed) {
        return imports.calendarWrite(std::move(parsed), QStringLiteral("Big.ics"),
                                     std::make_shared<IcsImportSummary>());
      });
}
BENCHMARK(calendarAtItsLimit)
    ->Arg(ImportLimits::kCalendarEvents)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The export's entries into a planner of 10,000 tasks (the goal's case), and as many entries as
// an import takes into an empty planner.
void jsonAsTheWindowDoes(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path =
      benchFile(folder, QStringLiteral("export.json"), jsonExportOf(int(state.range(0))).toUtf8());
  ImportPlanner planner(int(state.range(1)));
  auto& imports = planner.repository().imports();
  const QDateTime moment = planner.container().read(clockProvider)->now();
  runAsTheWindowDoes<JsonImport::Rows>(
      state, planner,
      [path, moment](const WorkWatch& watch) {
        const ImportReading<QByteArray> file = readJsonExportFile(path, "export.json", watch);
        if (!file.content) return file.as<JsonImport::Rows>();
        return JsonImport::readRows(
            std::string_view(file.content->constData(), size_t(file.content->size())), moment,
            watch);
      },
      [&imports](JsonImport::Rows rows) {
        return imports.jsonWrite(std::make_shared<const JsonImport::Rows>(std::move(rows)),
                                 std::make_shared<ImportOutcome>());
      });
}
BENCHMARK(jsonAsTheWindowDoes)
    ->Args({10000, 10000})
    ->Args({ImportLimits::kJsonEntries, 0})
    ->ArgNames({"entries", "stored"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Notes: as many Markdown files as an import takes, or one CSV file of as many rows.
void notesAtTheirLimits(benchmark::State& state) {
  QTemporaryDir folder;
  QStringList paths;
  if (state.range(0) == 0) {
    for (const PickedFile& note : notesAndTable(int(ImportLimits::kNoteFiles), 0)) {
      if (note.name.endsWith(QLatin1String(".md"))) {
        paths << benchFile(folder, note.name, note.text->toUtf8());
      }
    }
  } else {
    QByteArray csv = "Name,Status,Owner,Due\n";
    for (qsizetype r = 0; r < state.range(0); ++r) {
      csv += "Row " + QByteArray::number(r) + ",open,\"Ann, B\",2025-03-03\n";
    }
    paths << benchFile(folder, QStringLiteral("Table.csv"), csv);
  }
  ImportPlanner planner(0);
  auto& imports = planner.repository().imports();
  runAsTheWindowDoes<ReadyFiles>(
      state, planner,
      [paths](const WorkWatch& watch) {
        const ImportReading<QList<PickedFile>> files = readNoteFiles(paths, watch);
        if (!files.content) return files.as<ReadyFiles>();
        return ForeignImport::readFiles(*files.content, watch);
      },
      [&imports](ReadyFiles ready) {
        return imports.foreignWrite(std::move(ready), std::make_shared<ImportTally>());
      });
}
BENCHMARK(notesAtTheirLimits)
    ->Arg(0)
    ->Arg(ImportLimits::kCsvRows)
    ->ArgName("csvRows")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The two CSV files a note import used to hang on: 100,000 columns (0.9 MB) and a million rows
// (41 MB). Both are refused; the time and memory are what the refusal took.
void csvRefusedPastItsLimits(benchmark::State& state) {
  QTemporaryDir folder;
  QByteArray csv;
  if (state.range(0) == 0) {
    csv = "Name";
    for (int i = 0; i < 100000; ++i) csv += ",c" + QByteArray::number(i);
    csv += "\n";
  } else {
    csv = "Name,Status,Owner,Due,Notes\n";
    for (int r = 0; r < 1000000; ++r) {
      csv += "Row " + QByteArray::number(r) + ",open,Ann,2025-03-03,a short note here\n";
    }
  }
  const QString path = benchFile(folder, QStringLiteral("Big.csv"), csv);
  state.counters["file_MiB"] = double(csv.size()) / (1024.0 * 1024.0);
  csv.clear();
  ImportPlanner planner(0);
  auto& imports = planner.repository().imports();
  runAsTheWindowDoes<ReadyFiles>(
      state, planner,
      [path](const WorkWatch& watch) {
        const ImportReading<QList<PickedFile>> files = readNoteFiles({path}, watch);
        if (!files.content) return files.as<ReadyFiles>();
        return ForeignImport::readFiles(*files.content, watch);
      },
      [&imports](ReadyFiles ready) {
        return imports.foreignWrite(std::move(ready), std::make_shared<ImportTally>());
      },
      true);
}
BENCHMARK(csvRefusedPastItsLimits)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("millionRows")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A pack of the most entries, added as the dialog adds it (each day its own step), with the
// longest single day: the dialog adds days in turns of at most 12 ms plus one day.
void packAtItsLimit(benchmark::State& state) {
  ChallengePack pack{.name = QStringLiteral("Year")};
  for (qsizetype i = 0; i < ChallengePack::kMostEntries; ++i) {
    pack.days << ChallengeDay{.day = i % 365,
                              .title = QStringLiteral("Day %1").arg(i),
                              .at = 420 + (i % 3) * 60,
                              .minutes = 45,
                              .steps = {QStringLiteral("Warm up"), QStringLiteral("Go")}};
  }
  qint64 longestNs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<ImportPlanner>(0);
    const QString group = newId();
    bench::resetPeakResident();
    state.ResumeTiming();
    for (const ChallengeDay& day : pack.days) {
      QElapsedTimer clock;
      clock.start();
      benchmark::DoNotOptimize(planner->repository().imports().importChallengeDay(
          day, QDateTime(QDate(2025, 7, 1), QTime(7, 0)), group));
      longestNs = std::max(longestNs, clock.nsecsElapsed());
    }
  }
  state.counters["longest_day_ms"] = double(longestNs) / 1e6;
  state.counters["peak_MiB"] = bench::peakResidentMiB();
}
BENCHMARK(packAtItsLimit)->Iterations(1)->Unit(benchmark::kMillisecond);

// A share link as large as the host hands over (3 MiB) read on the window's thread, where its
// answer arrives: the parse and the check of its bounds.
void shareLinkAtItsLimit(benchmark::State& state) {
  ShareLink link{
      QStringLiteral("abcdefghjkmn"), {}, QDateTime(QDate(2025, 6, 1), QTime(9, 0)), std::nullopt};
  link.templ.name = QStringLiteral("Big");
  for (qsizetype i = 0; i < ShareLink::kMostSteps; ++i) {
    link.templ.checklist << QStringLiteral("A step of the shared task, number %1").arg(i);
  }
  link.templ.description = QString(2'900'000, u'x');
  const std::string text = dumpJsonUtf8(link.toJson());
  for (auto _ : state) {
    const std::optional<ShareLink> read = ShareLink::fromJson(parseJson(text));
    benchmark::DoNotOptimize(read && !read->importRefusal());
  }
  state.counters["link_MiB"] = double(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(shareLinkAtItsLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
