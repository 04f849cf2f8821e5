// Speed, memory and size of the task document at a large size: 50 pages of blocks, one holding
// a table of 500 rows, one a gallery of twelve photographs of about 10 MiB each, and a board of
// 500 connected cards. Each run reports the peak resident memory of that benchmark alone.
//   bench_task_pdf --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/Clock.h"
#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "data/tables/TaskBlocks.h"
#include "models/export/PdfExport.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"
#include "utils/export/pdf/PdfFileWriter.h"
#include "utils/export/pdf/layout/PdfDocumentLayout.h"

namespace nolvex {
namespace {

// The task starts at this time and the export is given it as "now", so every run works on the same
// hour, 10:15 to 11:15, whatever the real date.
const QDateTime kTaskPdfBenchNow(QDate(2025, 6, 10), QTime(10, 15));

// A photograph of noise, saved as a JPEG of about 10 MiB.
QByteArray noisyPhotograph() {
  // 3800 × 2850 is 10.83 million pixels, about 41 MiB at four bytes each. Random noise leaves JPEG
  // little to compress, so the saved picture stays large where a plain one would shrink to a
  // fraction. The fixed seed below repeats the same pixels in every run, so sizes can be compared
  // between runs.
  QImage image(3800, 2850, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    // RGB32 expects 0xFF in the top byte; the mask keeps the random bits within the 24 bits of
    // colour.
    for (int x = 0; x < image.width(); ++x) line[x] = 0xFF000000 | (random.generate() & 0xFFFFFF);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 92);
  return bytes;
}

PageBlock taskPdfBenchBlock(PageBlockKind kind, const QString& id) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  return block;
}

// The page number is part of every block id, so ids stay distinct across the document: page 7
// gives h7, t7, c7 and b7.
QList<PageBlock> ordinaryPage(int page) {
  PageBlock heading = taskPdfBenchBlock(PageBlockKind::heading, QStringLiteral("h%1").arg(page));
  heading.title = QStringLiteral("Section %1").arg(page);
  heading.body = QStringLiteral("Some **bold** and _italic_ words about page %1.").arg(page);
  PageBlock text = taskPdfBenchBlock(PageBlockKind::text, QStringLiteral("t%1").arg(page));
  text.body = QString(QStringLiteral("A paragraph that runs across several lines of the page. "))
                  .repeated(8);
  PageBlock checklist =
      taskPdfBenchBlock(PageBlockKind::checklist, QStringLiteral("c%1").arg(page));
  // Even steps are ticked, so three of the six (0, 2 and 4) are done.
  for (int i = 0; i < 6; ++i)
    checklist.checks.append({QStringLiteral("Step %1").arg(i), i % 2 == 0});
  PageBlock chart = taskPdfBenchBlock(PageBlockKind::chart, QStringLiteral("b%1").arg(page));
  chart.title = QStringLiteral("Hours");
  for (int i = 0; i < 5; ++i) chart.bars.append({QStringLiteral("Day %1").arg(i), 1.5 * i});
  return {heading, text, checklist, chart};
}

// The input shared by the benchmarks, built whole in the constructor and then only read. The
// gallery holds paths, not pictures, so the temporary folder has to live as long as the task: its
// destructor removes the photographs from disk.
struct TaskPdfBench {
  QTemporaryDir folder;
  qsizetype photographBytes = 0;
  TaskBlock task;
  std::vector<BoardItem> items;
  std::vector<BoardConnection> connections;

  TaskPdfBench() {
    const QByteArray photograph = noisyPhotograph();
    photographBytes = photograph.size();
    PageBlock gallery = taskPdfBenchBlock(PageBlockKind::gallery, QStringLiteral("gallery"));
    // The same bytes go into twelve files with different paths. Each QFile closes at the end of
    // its pass, which flushes the photograph before anything can read it.
    for (int i = 0; i < 12; ++i) {
      const QString path = QDir(folder.path()).filePath(QStringLiteral("photo-%1.jpg").arg(i));
      QFile file(path);
      if (file.open(QIODevice::WriteOnly)) file.write(photograph);
      gallery.links << path;
    }
    PageBlock table = taskPdfBenchBlock(PageBlockKind::table, QStringLiteral("table"));
    // The heading row counts towards the 500: one here and 499 from the loop.
    table.cells = {{"Item", "Amount", "Note"}};
    for (int row = 0; row < 499; ++row) {
      table.cells.append({QStringLiteral("Row %1").arg(row), QString::number(row * 3),
                          QStringLiteral("a short note")});
    }
    table.totals = true;

    task.id = QStringLiteral("bench-task");
    task.title = QStringLiteral("A large task");
    task.description = QStringLiteral("The first page's notes.");
    task.checklistJson = QStringLiteral("[]");
    task.tagsJson = QStringLiteral("[]");
    task.start = kTaskPdfBenchNow;
    task.end = kTaskPdfBenchNow.addSecs(3600);
    // The first page is stored in the task itself and pages 2 to 50 in the additional pages, 1 +
    // 49 = 50 in all. The table sits on page 1 and the gallery on page 2.
    PageLayout first;
    first.blocks = ordinaryPage(1) << table;
    task.pageBlocksJson = first.encode();
    QList<BlockPage> pages;
    for (int page = 2; page <= 50; ++page) {
      PageLayout layout;
      layout.blocks = ordinaryPage(page);
      if (page == 2) layout.blocks << gallery;
      BlockPage extra;
      extra.id = QStringLiteral("p%1").arg(page);
      extra.description = QStringLiteral("Notes of page %1.").arg(page);
      extra.blocksJson = layout.encode();
      pages << extra;
    }
    task.additionalPagesJson = encodeAdditionalPages(pages);

    const QStringList kinds{"note", "task", "link", "comment", "file"};
    for (int i = 0; i < 500; ++i) {
      BoardItem item;
      item.id = QStringLiteral("card-%1").arg(i);
      item.kind = kinds[i % kinds.size()];
      item.content = QStringLiteral("Card %1 with a few words of text").arg(i);
      item.label = QStringLiteral("Card %1").arg(i);
      // Cards fill a grid of 25 columns and 20 rows; the integer division in y picks the row. Card
      // 26 lands at x 260, y 160. Steps of 260 and 160 against cards of 220 × 120 leave 40 between
      // neighbours, so none overlap.
      item.x = (i % 25) * 260.0;
      item.y = (i / 25) * 160.0;
      item.width = 220;
      item.height = 120;
      item.z = i;
      items.push_back(item);
      // Each card is joined to the one before it, so the first has no link and 500 cards make a
      // single chain of 499. At the end of a row the link runs back across the board: card-24 at x
      // 6240 to card-25 at x 0.
      if (i > 0) {
        BoardConnection connection;
        connection.id = QStringLiteral("link-%1").arg(i);
        connection.fromItemId = QStringLiteral("card-%1").arg(i - 1);
        connection.toItemId = item.id;
        connections.push_back(connection);
      }
    }
  }

  PdfContent content() const {
    return PdfExport::taskDocumentContent(task, connections, items, kTaskPdfBenchNow);
  }
};

// Built on the first call and kept until the process ends, so the photographs are made once
// whichever benchmarks are selected. Call it before the timed loop, or the first pass pays for the
// building.
const TaskPdfBench& taskPdfBench() {
  static const TaskPdfBench bench;
  return bench;
}

void BM_TaskPdfContent(benchmark::State& state) {
  const TaskPdfBench& bench = taskPdfBench();
  // Reset only after the shared input exists, so the peak reached while making the photographs is
  // not counted here.
  bench::resetPeakResident();
  for (auto _ : state) {
    const PdfContent content = bench.content();
    benchmark::DoNotOptimize(content.parts.size());
  }
  state.counters["photo_MiB"] = static_cast<double>(bench.photographBytes) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = bench::peakResidentMiB();
}
BENCHMARK(BM_TaskPdfContent)->Unit(benchmark::kMillisecond);

// The content is prepared before the reset and the loop, so only the layout is timed.
void BM_TaskPdfLayout(benchmark::State& state) {
  const PdfContent content = taskPdfBench().content();
  bench::resetPeakResident();
  size_t pages = 0;
  for (auto _ : state) {
    const PdfLaidOutDocument laidOut = layoutPdfContent(content);
    pages = laidOut.pages.size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["peak_MiB"] = bench::peakResidentMiB();
}
BENCHMARK(BM_TaskPdfLayout)->Unit(benchmark::kMillisecond);

void BM_TaskPdfWrite(benchmark::State& state) {
  const PdfLaidOutDocument laidOut = layoutPdfContent(taskPdfBench().content());
  bench::resetPeakResident();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const Result<QByteArray> file = writePdfFile(laidOut);
    // SkipWithError does not leave the loop body, so the next line still runs and must not read
    // the size of a failed result.
    if (!file) state.SkipWithError(file.error().toStdString().c_str());
    bytes = file ? file->size() : 0;
  }
  state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = bench::peakResidentMiB();
}
BENCHMARK(BM_TaskPdfWrite)->Unit(benchmark::kMillisecond);

// Times the export from task to file bytes in one go, where the benchmarks above time its stages
// apart. Its clock stands at the same moment that content() passes.
void BM_TaskPdfWhole(benchmark::State& state) {
  const TaskPdfBench& bench = taskPdfBench();
  const FixedClock clock(kTaskPdfBenchNow);
  bench::resetPeakResident();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const Result<QByteArray> file =
        PdfExport::buildTaskDocument(bench.task, bench.connections, bench.items, clock).result();
    bytes = file ? file->size() : 0;
  }
  state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = bench::peakResidentMiB();
}
BENCHMARK(BM_TaskPdfWhole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runBenchmarks(argc, argv);
}
