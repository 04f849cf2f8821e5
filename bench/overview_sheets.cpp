// Speed of the two overview sheets: the knowledge graph's rebuild (both graph builds over the
// whole task list) and a hover change (rebuild and repaint) over 5,000 notes with 20,000 links;
// the files sheet's read of the kept files plus its filtering for 1,000 and 5,000 files; and the
// text of a 200-page PDF as the viewer reads it.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "data/DatabaseProvider.h"
#include "models/links/BlockLink.h"
#include "models/links/GraphSheetModel.h"
#include "models/task/StoredFile.h"
#include "models/task/StoredFileFilter.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "utils/preview/PdfTextPreview.h"
#include "widgets/palette/LinkGraphCanvas.h"

namespace nolvex {
namespace {

constexpr int kGraphNotes = 5000;
// Each note links to four others: 20,000 links.
constexpr std::array<int, 4> kLinkSteps = {1, 7, 31, 101};

std::vector<TaskBlock> linkedNotes() {
  std::vector<TaskBlock> notes;
  notes.reserve(kGraphNotes);
  const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
  for (int i = 0; i < kGraphNotes; ++i) {
    TaskBlock row = bench::scheduledTask(base.addSecs(i * 3600LL), 1800);
    row.id = QStringLiteral("note-%1").arg(i);
    row.title = QStringLiteral("Note %1 on the project").arg(i);
    row.tagsJson = QStringLiteral(R"(["work","topic-%1"])").arg(i % 40);
    notes.push_back(row);
  }
  for (int i = 0; i < kGraphNotes; ++i) {
    QString text = QStringLiteral("Thinking about ");
    for (const int step : kLinkSteps) {
      const TaskBlock& target = notes[static_cast<std::size_t>((i + step) % kGraphNotes)];
      text += BlockLink::token(target.title, target.id) + QStringLiteral(" and ");
    }
    notes[static_cast<std::size_t>(i)].description = text;
  }
  return notes;
}

// What the sheet does on every rebuild: the whole list to graph tasks, then both graphs.
GraphSheetView rebuildGraphSheet(const std::vector<TaskBlock>& notes, const QString& hovered) {
  QList<GraphTask> tasks;
  tasks.reserve(static_cast<qsizetype>(notes.size()));
  for (const TaskBlock& note : notes) tasks.append(graphTaskOf(note));
  return buildGraphSheetView(tasks, UnlinkedChoice::notChosen, {}, hovered);
}

void BM_GraphSheetRebuild(benchmark::State& state) {
  const std::vector<TaskBlock> notes = linkedNotes();
  for (auto _ : state) {
    benchmark::DoNotOptimize(rebuildGraphSheet(notes, {}));
  }
  state.counters["edges"] = static_cast<double>(rebuildGraphSheet(notes, {}).graph.edges.size());
}
BENCHMARK(BM_GraphSheetRebuild)->Unit(benchmark::kMillisecond);

// A hover change as it was first written: the rebuild, then the area painted with the new
// hovered note.
void BM_GraphHoverChangeWithRebuild(benchmark::State& state) {
  bench::BenchPlanner planner;
  const std::vector<TaskBlock> notes = linkedNotes();
  LinkGraphCanvas canvas(planner.container(),
                         planner.container().read(themeColorsProvider).state());
  canvas.resize(698, 410);
  QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.setView(rebuildGraphSheet(notes, {}));
  canvas.render(&frame);
  int turn = 0;
  for (auto _ : state) {
    const QString hovered = QStringLiteral("note-%1").arg((turn++ * 37) % kGraphNotes);
    canvas.setView(rebuildGraphSheet(notes, hovered));
    canvas.render(&frame);
  }
}
BENCHMARK(BM_GraphHoverChangeWithRebuild)->Unit(benchmark::kMillisecond);

// A hover change as the sheet makes it: the graph of the last rebuild kept, the traced note
// moved, the area painted.
void BM_GraphHoverChange(benchmark::State& state) {
  bench::BenchPlanner planner;
  const std::vector<TaskBlock> notes = linkedNotes();
  LinkGraphCanvas canvas(planner.container(),
                         planner.container().read(themeColorsProvider).state());
  canvas.resize(698, 410);
  GraphSheetView view = rebuildGraphSheet(notes, {});
  QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.setView(view);
  canvas.render(&frame);
  int turn = 0;
  for (auto _ : state) {
    hoverGraphSheetView(view, view.graph.nodes[(turn++ * 37) % view.graph.nodes.size()].id);
    canvas.setView(view);
    canvas.render(&frame);
  }
}
BENCHMARK(BM_GraphHoverChange)->Unit(benchmark::kMillisecond);

// The pointer moving within one note: no edge layer to paint, only the dots and labels.
void BM_GraphRepaintSameHover(benchmark::State& state) {
  bench::BenchPlanner planner;
  const std::vector<TaskBlock> notes = linkedNotes();
  LinkGraphCanvas canvas(planner.container(),
                         planner.container().read(themeColorsProvider).state());
  canvas.resize(698, 410);
  QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.setView(rebuildGraphSheet(notes, QStringLiteral("note-7")));
  canvas.render(&frame);
  for (auto _ : state) canvas.render(&frame);
}
BENCHMARK(BM_GraphRepaintSameHover)->Unit(benchmark::kMillisecond);

// The kept files of `count` tasks, one attachment each, on disk; read and measured as the
// sheet does, then filtered by a query and a kind.
void BM_StoredFilesAndFilter(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::BenchPlanner planner;
  QTemporaryDir files;
  AppDatabase& db = *planner.container().read(databaseProvider);
  const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
  (void)bench::insertTasks(db, count, [&](int i) {
    TaskBlock row = bench::scheduledTask(base.addSecs(i * 3600LL), 1800);
    row.title = i % 3 == 0 ? QStringLiteral("Weekly report %1").arg(i)
                           : QStringLiteral("Task %1").arg(i);
    const QString path =
        QDir(files.path()).filePath(QStringLiteral("file-%1.%2").arg(i).arg(i % 2 ? "pdf" : "txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("x");
    row.attachmentsJson = QStringLiteral(R"([")") + path + QStringLiteral(R"("])");
    return row;
  });
  TaskFieldStore& store = planner.container().read(taskRepositoryProvider)->fields();
  StoredFileFilter filter;
  filter.query = QStringLiteral("report");
  filter.kind = PreviewKind::PdfText;
  for (auto _ : state) {
    auto entries = store.storedFileEntries();
    QList<StoredFile> kept = std::move(entries).value();
    measureStoredFiles(kept);
    benchmark::DoNotOptimize(storedFilesShown(kept, filter));
  }
  state.counters["files"] = count;
}
BENCHMARK(BM_StoredFilesAndFilter)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PdfTextOf200Pages(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("long.pdf"));
  {
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= 200; ++page) {
      if (page > 1) writer.newPage();
      for (int line = 0; line < 30; ++line) {
        painter.drawText(QPointF(40, 40 + line * 22),
                         QStringLiteral("Page %1, line %2: words of a long report").arg(page).arg(line));
      }
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(readPdfTextPreview(path));
  }
}
BENCHMARK(BM_PdfTextOf200Pages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
