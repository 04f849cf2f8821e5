// Speed of the text exports over a whole timeline: each builder over generated tasks with pages,
// checklists, tags and properties (1,000, 10,000 and 50,000 rows), and the moodboard over as
// many cards. Each run reports the text's size and the peak resident memory of that benchmark
// alone (the peak is reset before it starts).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QFile>
#include <functional>
#include <vector>

#include "models/export/BoardMarkdownExport.h"
#include "models/export/CsvExport.h"
#include "models/export/IcsExport.h"
#include "models/export/JsonExport.h"
#include "models/export/MarkdownExport.h"
#include "models/page/BlockPage.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskProperty.h"

namespace {

// Lets the peak resident memory start again from the current size (Linux 4.0 and later), after
// handing memory freed by earlier benchmarks back to the system.
void resetPeakResident() {
  malloc_trim(0);
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double peakResidentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0.0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0.0;
}

QList<nolvex::ChecklistItem> exportBenchChecklist(int i) {
  QList<nolvex::ChecklistItem> steps;
  for (int s = 0; s < 4; ++s) {
    nolvex::ChecklistItem step;
    step.id = QStringLiteral("s%1-%2").arg(i).arg(s);
    step.text = QStringLiteral("Step %1 of task %2, with a few words").arg(s).arg(i);
    step.done = (i + s) % 2 == 0;
    if (s == 3) step.parentId = QStringLiteral("s%1-0").arg(i);
    steps.append(step);
  }
  return steps;
}

std::vector<nolvex::TaskBlock> exportBenchTasks(int count) {
  std::vector<nolvex::TaskBlock> tasks;
  tasks.reserve(static_cast<size_t>(count));
  const QDateTime first(QDate(2025, 1, 6), QTime(8, 0));
  for (int i = 0; i < count; ++i) {
    nolvex::TaskBlock task;
    task.id = QStringLiteral("task-%1-0000-4000-8000-000000000000").arg(i, 8, 10, QLatin1Char('0'));
    task.title = QStringLiteral("Review: the quarterly plan, part %1 🎯").arg(i);
    task.description = QStringLiteral("Notes for the review; bring the numbers\nand the draft.");
    task.colorValue = 0xFF2196F3;
    // Starts run backwards in blocks so the readable exports really sort.
    task.start = first.addSecs(qint64{(i * 7919) % count} * 3600);
    task.end = task.start.addSecs(45 * 60);
    task.originalPlannedSeconds = 45 * 60;
    task.state = i % 3 == 0 ? QStringLiteral("completed") : QStringLiteral("upcoming");
    task.rating = i % 3 == 0 ? std::optional<qint64>(4) : std::nullopt;
    task.priority = QStringLiteral("high");
    task.rootTaskId = task.id;
    task.checklistJson = nolvex::encodeChecklist(exportBenchChecklist(i));
    task.tagsJson = QStringLiteral(R"(["deep-work","review"])");
    task.propertiesJson = nolvex::TaskProperty::encode({{"owner", "Ann"}, {"due on", "2025-03-03"}});
    nolvex::BlockPage page;
    page.id = QStringLiteral("p1");
    page.description = QStringLiteral("Second page text");
    page.checklistJson = task.checklistJson;
    task.additionalPagesJson = nolvex::encodeAdditionalPages({page});
    task.createdAt = task.start;
    task.updatedAt = task.start;
    tasks.push_back(std::move(task));
  }
  return tasks;
}

void runExportBench(benchmark::State& state,
                    const std::function<QString(const std::vector<nolvex::TaskBlock>&)>& build) {
  const std::vector<nolvex::TaskBlock> tasks = exportBenchTasks(static_cast<int>(state.range(0)));
  resetPeakResident();
  qsizetype size = 0;
  for (auto _ : state) {
    const QString text = build(tasks);
    size = text.size();
    benchmark::DoNotOptimize(text.constData());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["output_MiB"] = static_cast<double>(size) * 2 / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = peakResidentMiB();
}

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
  resetPeakResident();
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray bytes = nolvex::buildJsonUtf8(tasks);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.constData());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["output_MiB"] = static_cast<double>(size) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = peakResidentMiB();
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
    card.y = (i * 7919) % (count * 10);
    cards.push_back(card);
    nolvex::BoardConnection connection;
    connection.fromItemId = card.id;
    connection.toItemId = QStringLiteral("card-%1").arg((i + 1) % count);
    connection.label = QStringLiteral("next");
    connections.push_back(connection);
  }
  resetPeakResident();
  qsizetype size = 0;
  for (auto _ : state) {
    const QString text = nolvex::buildBoardMarkdown(connections, cards, kExportBenchNow);
    size = text.size();
    benchmark::DoNotOptimize(text.constData());
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["output_MiB"] = static_cast<double>(size) * 2 / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = peakResidentMiB();
}

#define NOLVEX_EXPORT_SIZES ->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BuildIcs) NOLVEX_EXPORT_SIZES;
BENCHMARK(BM_BuildMarkdown) NOLVEX_EXPORT_SIZES;
BENCHMARK(BM_BuildCsv) NOLVEX_EXPORT_SIZES;
BENCHMARK(BM_BuildJson) NOLVEX_EXPORT_SIZES;
void BM_Probe(benchmark::State& state) {
  const std::vector<nolvex::TaskBlock> all = exportBenchTasks(static_cast<int>(state.range(0)));
  const std::vector<nolvex::TaskBlock> tasks(all.begin(), all.begin() + state.range(1));
  for (auto _ : state) {
    const QByteArray bytes = nolvex::buildJsonUtf8(tasks);
    benchmark::DoNotOptimize(bytes.constData());
  }
}
BENCHMARK(BM_Probe)->Args({10000, 10000})->Args({100000, 10000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildJsonBytes)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBoardMarkdown) NOLVEX_EXPORT_SIZES;

}  // namespace

BENCHMARK_MAIN();
