// Speed and size of the timeline PDF at its limit: 2000 scheduled tasks (the most it lays out)
// and 20,000 unscheduled ones. The goal is under 2 s for layout and writing together. Runs in a
// widget application (QT_QPA_PLATFORM=offscreen without a display), as text in other scripts is
// shaped only there.
//   bench_pdf_export --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "core/Result.h"
#include "data/tables/TaskBlocks.h"
#include "models/export/PdfExport.h"
#include "utils/export/pdf/PdfFileWriter.h"
#include "utils/export/pdf/layout/PdfDocumentLayout.h"

namespace nolvex {
namespace {

const QDateTime kPdfBenchNow(QDate(2025, 6, 10), QTime(10, 15));

std::vector<TaskBlock> fullTimeline() {
  std::vector<TaskBlock> tasks;
  const QDateTime first(QDate(2025, 1, 6), QTime(8, 0));
  for (int index = 0; index < 2000; ++index) {
    // Eight tasks a working day, an hour each, some done and rated.
    const QDateTime start = first.addDays(index / 8).addSecs((index % 8) * 3600);
    TaskBlock task;
    task.id = QStringLiteral("scheduled-%1").arg(index);
    task.title = QStringLiteral("Scheduled task %1 — review the “notes” and follow up").arg(index);
    task.start = start;
    task.end = start.addSecs(3000);
    task.state = index % 3 == 0 ? QStringLiteral("completed") : QStringLiteral("upcoming");
    if (index % 3 == 0) task.rating = index % 6;
    tasks.push_back(task);
  }
  for (int index = 0; index < 20000; ++index) {
    TaskBlock task;
    task.id = QStringLiteral("loose-%1").arg(index);
    task.title = QStringLiteral("Unscheduled idea %1: something to do one day").arg(index);
    task.start = first;
    task.end = first.addSecs(1800);
    task.state = QStringLiteral("upcoming");
    task.unscheduled = true;
    tasks.push_back(task);
  }
  return tasks;
}

void BM_TimelinePdfLayout(benchmark::State& state) {
  const std::vector<TaskBlock> tasks = fullTimeline();
  size_t pages = 0;
  for (auto _ : state) {
    const PdfLaidOutDocument laidOut =
        layoutPdfContent(PdfExport::timelineContent(tasks, kPdfBenchNow));
    pages = laidOut.pages.size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_TimelinePdfLayout)->Unit(benchmark::kMillisecond);

void BM_TimelinePdfWrite(benchmark::State& state) {
  const PdfLaidOutDocument laidOut =
      layoutPdfContent(PdfExport::timelineContent(fullTimeline(), kPdfBenchNow));
  qsizetype bytes = 0;
  for (auto _ : state) {
    const Result<QByteArray> file = writePdfFile(laidOut);
    if (!file) state.SkipWithError(file.error().toStdString().c_str());
    bytes = file ? file->size() : 0;
  }
  state.counters["fileKiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_TimelinePdfWrite)->Unit(benchmark::kMillisecond);

void BM_TimelinePdfBuild(benchmark::State& state) {
  const std::vector<TaskBlock> tasks = fullTimeline();
  const FixedClock clock(kPdfBenchNow);
  for (auto _ : state) {
    const Result<QByteArray> file = PdfExport::build(tasks, clock).result();
    benchmark::DoNotOptimize(file.ok());
  }
}
BENCHMARK(BM_TimelinePdfBuild)->Unit(benchmark::kMillisecond);

// The same timeline with every scheduled title in other scripts, which are shaped and printed
// in embedded font subsets: the cost of that path beside the standard faces.
void BM_TimelinePdfBuildScripts(benchmark::State& state) {
  std::vector<TaskBlock> tasks = fullTimeline();
  const QStringList phrases{
      QStringLiteral("Встреча с командой"), QStringLiteral("Καλημέρα σε όλους"),
      QStringLiteral("准备季度报告"), QStringLiteral("مراجعة الملاحظات"),
      QStringLiteral("Plan the trip \U0001F984")};
  for (size_t index = 0; index < 2000; ++index) {
    tasks[index].title = QStringLiteral("%1 %2").arg(phrases[index % phrases.size()]).arg(index);
  }
  const FixedClock clock(kPdfBenchNow);
  qsizetype bytes = 0;
  for (auto _ : state) {
    const Result<QByteArray> file = PdfExport::build(tasks, clock).result();
    if (!file) state.SkipWithError(file.error().toStdString().c_str());
    bytes = file ? file->size() : 0;
  }
  state.counters["fileKiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_TimelinePdfBuildScripts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
