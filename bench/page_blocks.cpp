#include <QCoreApplication>
// The page blocks editor's hot paths: adopting a new input for a nested page of 500 blocks (the
#include <QCoreApplication>
// list identity check, then the compact JSON comparison) and reconciling a section of 100 cards
#include <QCoreApplication>
// after one move. Both must stay far inside a 16 ms frame.
#include <QCoreApplication>

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include <QCoreApplication>
#include "BenchSupport.h"
#include <QCoreApplication>
#include "models/page/BlockTree.h"
#include <QCoreApplication>
#include "theme/ThemeCells.h"
#include <QCoreApplication>
#include "widgets/inspector/pageblocks/PageBlocksSection.h"
#include <QCoreApplication>
#include "widgets/inspector/pageblocks/TableColumns.h"
#include <QCoreApplication>

#include <QCoreApplication>
namespace nolvex::bench {
#include <QCoreApplication>
namespace {
#include <QCoreApplication>

#include <QCoreApplication>
PageBlock benchBlock(const QString& id, PageBlockKind kind) {
#include <QCoreApplication>
  PageBlock block;
#include <QCoreApplication>
  block.id = id;
#include <QCoreApplication>
  block.kind = kind;
#include <QCoreApplication>
  block.title = QStringLiteral("Block ") + id;
#include <QCoreApplication>
  block.body = QStringLiteral("Some words of body text for block ") + id;
#include <QCoreApplication>
  return block;
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
// 50 groups of 9 children and 50 loose blocks: 500 blocks.
#include <QCoreApplication>
QList<PageBlock> nestedPage() {
#include <QCoreApplication>
  QList<PageBlock> page;
#include <QCoreApplication>
  for (int g = 0; g < 50; ++g) {
#include <QCoreApplication>
    PageBlock frame = benchBlock(QStringLiteral("f%1").arg(g), PageBlockKind::frame);
#include <QCoreApplication>
    for (int c = 0; c < 9; ++c) {
#include <QCoreApplication>
      frame.children.append(
#include <QCoreApplication>
          benchBlock(QStringLiteral("f%1c%2").arg(g).arg(c), PageBlockKind::text));
#include <QCoreApplication>
    }
#include <QCoreApplication>
    page.append(frame);
#include <QCoreApplication>
    page.append(benchBlock(QStringLiteral("t%1").arg(g), PageBlockKind::heading));
#include <QCoreApplication>
  }
#include <QCoreApplication>
  return page;
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
QList<PageBlock> deepCopy(const QList<PageBlock>& blocks) {
#include <QCoreApplication>
  QList<PageBlock> copy;
#include <QCoreApplication>
  for (const PageBlock& block : blocks) {
#include <QCoreApplication>
    PageBlock each = block;
#include <QCoreApplication>
    each.children = deepCopy(block.children);
#include <QCoreApplication>
    copy.append(each);
#include <QCoreApplication>
  }
#include <QCoreApplication>
  return copy;
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
void BM_AdoptSameList(benchmark::State& state) {
#include <QCoreApplication>
  const QList<PageBlock> page = nestedPage();
#include <QCoreApplication>
  BlockTree tree(page, [] { return QString(); }, {});
#include <QCoreApplication>
  for (auto _ : state) benchmark::DoNotOptimize(tree.adopt(page));
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
void BM_AdoptEqualJson(benchmark::State& state) {
#include <QCoreApplication>
  const QList<PageBlock> page = nestedPage();
#include <QCoreApplication>
  BlockTree tree(page, [] { return QString(); }, {});
#include <QCoreApplication>
  const QList<PageBlock> a = deepCopy(page);
#include <QCoreApplication>
  const QList<PageBlock> b = deepCopy(page);
#include <QCoreApplication>
  bool flip = false;
#include <QCoreApplication>
  for (auto _ : state) {
#include <QCoreApplication>
    // A new list object each time, so the JSON of both sides is compared.
#include <QCoreApplication>
    benchmark::DoNotOptimize(tree.adopt(flip ? a : b));
#include <QCoreApplication>
    flip = !flip;
#include <QCoreApplication>
  }
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
void BM_ReconcileAfterMove(benchmark::State& state) {
#include <QCoreApplication>
  BenchPlanner planner;
#include <QCoreApplication>
  Container& container = planner.container();
#include <QCoreApplication>
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
#include <QCoreApplication>
  QList<PageBlock> blocks;
#include <QCoreApplication>
  for (int i = 0; i < 100; ++i) {
#include <QCoreApplication>
    blocks.append(benchBlock(QStringLiteral("b%1").arg(i), PageBlockKind::text));
#include <QCoreApplication>
  }
#include <QCoreApplication>
  PageBlocksInput input;
#include <QCoreApplication>
  input.blocks = Result<QList<PageBlock>>::success(blocks);
#include <QCoreApplication>
  input.onChanged = [](const QList<PageBlock>&) { return Status::success(); };
#include <QCoreApplication>
  PageBlocksSection section(container, std::move(input));
#include <QCoreApplication>
  section.resize(420, 4000);
#include <QCoreApplication>
  section.show();
#include <QCoreApplication>
  QCoreApplication::processEvents();
#include <QCoreApplication>
  int delta = 1;
#include <QCoreApplication>
  for (auto _ : state) {
#include <QCoreApplication>
    section.tree().move(QStringLiteral("b50"), delta);
#include <QCoreApplication>
    delta = -delta;
#include <QCoreApplication>
    state.PauseTiming();
#include <QCoreApplication>
    QCoreApplication::processEvents();
#include <QCoreApplication>
    state.ResumeTiming();
#include <QCoreApplication>
  }
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
// 60 rows of 12 cells of 20 characters; the second column holds numbers for linked charts.
#include <QCoreApplication>
PageTable benchTableCells() {
#include <QCoreApplication>
  PageTable cells;
#include <QCoreApplication>
  for (int r = 0; r < 60; ++r) {
#include <QCoreApplication>
    QStringList row;
#include <QCoreApplication>
    for (int c = 0; c < 12; ++c) row.append(QStringLiteral("Cell %1 of row %2 ..").arg(c, 2).arg(r, 2));
#include <QCoreApplication>
    if (r > 0) row[1] = QStringLiteral("%1").arg(r * 37, 20);
#include <QCoreApplication>
    cells.append(row);
#include <QCoreApplication>
  }
#include <QCoreApplication>
  return cells;
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
// A table's columns are measured on every rebuild.
#include <QCoreApplication>
void BM_MeasureColumnWidths(benchmark::State& state) {
#include <QCoreApplication>
  const PageTable cells = benchTableCells();
#include <QCoreApplication>
  const TextWidth measure = tableCellTextWidth();
#include <QCoreApplication>
  for (auto _ : state) benchmark::DoNotOptimize(measureColumnWidths(cells, measure));
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
// One redraw of a section holding that table and five charts reading from it (bar, line, pie,
#include <QCoreApplication>
// progress and stats): the chart sources are resolved, the columns measured and every editor
#include <QCoreApplication>
// brought up to date; with the argument 1 the section is painted too.
#include <QCoreApplication>
void BM_RedrawTableWithLinkedCharts(benchmark::State& state) {
#include <QCoreApplication>
  BenchPlanner planner;
#include <QCoreApplication>
  Container& container = planner.container();
#include <QCoreApplication>
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
#include <QCoreApplication>
  PageBlock table = benchBlock(QStringLiteral("table"), PageBlockKind::table);
#include <QCoreApplication>
  table.cells = benchTableCells();
#include <QCoreApplication>
  QList<PageBlock> blocks{table};
#include <QCoreApplication>
  int n = 0;
#include <QCoreApplication>
  for (PageBlockKind kind : {PageBlockKind::chart, PageBlockKind::chartLine,
#include <QCoreApplication>
                             PageBlockKind::chartPie, PageBlockKind::progress,
#include <QCoreApplication>
                             PageBlockKind::stats}) {
#include <QCoreApplication>
    PageBlock chart = benchBlock(QStringLiteral("chart%1").arg(n++), kind);
#include <QCoreApplication>
    chart.sourceId = table.id;
#include <QCoreApplication>
    blocks.append(chart);
#include <QCoreApplication>
  }
#include <QCoreApplication>
  PageBlocksInput input;
#include <QCoreApplication>
  input.blocks = Result<QList<PageBlock>>::success(blocks);
#include <QCoreApplication>
  input.onChanged = [](const QList<PageBlock>&) { return Status::success(); };
#include <QCoreApplication>
  PageBlocksSection section(container, std::move(input));
#include <QCoreApplication>
  section.resize(420, 4000);
#include <QCoreApplication>
  section.show();
#include <QCoreApplication>
  QCoreApplication::processEvents();
#include <QCoreApplication>
  bool flip = false;
#include <QCoreApplication>
  for (auto _ : state) {
#include <QCoreApplication>
    // Each selection redraws the whole section.
#include <QCoreApplication>
    section.tree().select(flip ? QStringLiteral("chart0") : QStringLiteral("chart1"));
#include <QCoreApplication>
    flip = !flip;
#include <QCoreApplication>
    if (state.range(0) == 1) section.repaint();
#include <QCoreApplication>
    QCoreApplication::processEvents();
#include <QCoreApplication>
  }
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
BENCHMARK(BM_MeasureColumnWidths)->Unit(benchmark::kMillisecond);
#include <QCoreApplication>
BENCHMARK(BM_RedrawTableWithLinkedCharts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#include <QCoreApplication>
BENCHMARK(BM_AdoptSameList)->Unit(benchmark::kMicrosecond);
#include <QCoreApplication>
BENCHMARK(BM_AdoptEqualJson)->Unit(benchmark::kMicrosecond);
#include <QCoreApplication>
BENCHMARK(BM_ReconcileAfterMove)->Unit(benchmark::kMicrosecond);
#include <QCoreApplication>

#include <QCoreApplication>
}  // namespace
#include <QCoreApplication>
}  // namespace nolvex::bench
#include <QCoreApplication>

#include <QCoreApplication>
int main(int argc, char** argv) {
#include <QCoreApplication>
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
#include <QCoreApplication>
}
