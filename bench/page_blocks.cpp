// The page blocks editor's hot paths: adopting a new input for a nested page of 500 blocks (the
// list identity check, then the compact JSON comparison) and reconciling a section of 100 cards
// after one move. Both must stay far inside a 16 ms frame.

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "models/page/BlockTree.h"
#include "theme/ThemeCells.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"
#include "widgets/inspector/pageblocks/TableColumns.h"

namespace nolvex::bench {
namespace {

PageBlock benchBlock(const QString& id, PageBlockKind kind) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  block.title = QStringLiteral("Block ") + id;
  block.body = QStringLiteral("Some words of body text for block ") + id;
  return block;
}

// 50 groups of 9 children and 50 loose blocks: 500 blocks.
QList<PageBlock> nestedPage() {
  QList<PageBlock> page;
  for (int g = 0; g < 50; ++g) {
    PageBlock frame = benchBlock(QStringLiteral("f%1").arg(g), PageBlockKind::frame);
    for (int c = 0; c < 9; ++c) {
      frame.children.append(
          benchBlock(QStringLiteral("f%1c%2").arg(g).arg(c), PageBlockKind::text));
    }
    page.append(frame);
    page.append(benchBlock(QStringLiteral("t%1").arg(g), PageBlockKind::heading));
  }
  return page;
}

QList<PageBlock> deepCopy(const QList<PageBlock>& blocks) {
  QList<PageBlock> copy;
  for (const PageBlock& block : blocks) {
    PageBlock each = block;
    each.children = deepCopy(block.children);
    copy.append(each);
  }
  return copy;
}

void BM_AdoptSameList(benchmark::State& state) {
  const QList<PageBlock> page = nestedPage();
  BlockTree tree(page, [] { return QString(); }, {});
  for (auto _ : state) benchmark::DoNotOptimize(tree.adopt(page));
}

void BM_AdoptEqualJson(benchmark::State& state) {
  const QList<PageBlock> page = nestedPage();
  BlockTree tree(page, [] { return QString(); }, {});
  const QList<PageBlock> a = deepCopy(page);
  const QList<PageBlock> b = deepCopy(page);
  bool flip = false;
  for (auto _ : state) {
    // A new list object each time, so the JSON of both sides is compared.
    benchmark::DoNotOptimize(tree.adopt(flip ? a : b));
    flip = !flip;
  }
}

void BM_ReconcileAfterMove(benchmark::State& state) {
  BenchPlanner planner;
  Container& container = planner.container();
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  QList<PageBlock> blocks;
  for (int i = 0; i < 100; ++i) {
    blocks.append(benchBlock(QStringLiteral("b%1").arg(i), PageBlockKind::text));
  }
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success(blocks);
  input.onChanged = [](const QList<PageBlock>&) { return Status::success(); };
  PageBlocksSection section(container, std::move(input));
  section.resize(420, 4000);
  section.show();
  QCoreApplication::processEvents();
  int delta = 1;
  for (auto _ : state) {
    section.tree().move(QStringLiteral("b50"), delta);
    delta = -delta;
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// 60 rows of 12 cells of 20 characters; the second column holds numbers for linked charts.
PageTable benchTableCells() {
  PageTable cells;
  for (int r = 0; r < 60; ++r) {
    QStringList row;
    for (int c = 0; c < 12; ++c) row.append(QStringLiteral("Cell %1 of row %2 ..").arg(c, 2).arg(r, 2));
    if (r > 0) row[1] = QStringLiteral("%1").arg(r * 37, 20);
    cells.append(row);
  }
  return cells;
}

// A table's columns are measured on every rebuild.
void BM_MeasureColumnWidths(benchmark::State& state) {
  const PageTable cells = benchTableCells();
  const TextWidth measure = tableCellTextWidth();
  for (auto _ : state) benchmark::DoNotOptimize(measureColumnWidths(cells, measure));
}

// One redraw of a section holding that table and five charts reading from it (bar, line, pie,
// progress and stats): the chart sources are resolved, the columns measured and every editor
// brought up to date; with the argument 1 the section is painted too.
void BM_RedrawTableWithLinkedCharts(benchmark::State& state) {
  BenchPlanner planner;
  Container& container = planner.container();
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  PageBlock table = benchBlock(QStringLiteral("table"), PageBlockKind::table);
  table.cells = benchTableCells();
  QList<PageBlock> blocks{table};
  int n = 0;
  for (PageBlockKind kind : {PageBlockKind::chart, PageBlockKind::chartLine,
                             PageBlockKind::chartPie, PageBlockKind::progress,
                             PageBlockKind::stats}) {
    PageBlock chart = benchBlock(QStringLiteral("chart%1").arg(n++), kind);
    chart.sourceId = table.id;
    blocks.append(chart);
  }
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success(blocks);
  input.onChanged = [](const QList<PageBlock>&) { return Status::success(); };
  PageBlocksSection section(container, std::move(input));
  section.resize(420, 4000);
  section.show();
  QCoreApplication::processEvents();
  bool flip = false;
  for (auto _ : state) {
    // Each selection redraws the whole section.
    section.tree().select(flip ? QStringLiteral("chart0") : QStringLiteral("chart1"));
    flip = !flip;
    if (state.range(0) == 1) section.repaint();
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_MeasureColumnWidths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawTableWithLinkedCharts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdoptSameList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdoptEqualJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReconcileAfterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
