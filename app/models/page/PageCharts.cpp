/*
 * Fills linked charts with bars computed from table blocks and later puts their own bars back.
 * Both directions first walk the tree to collect values by block id, then rebuild the tree with
 * those values. resolveChartSources serves display, and restoreLinkedBars has to run on such a
 * list before it is stored.
 */
#include "models/page/PageCharts.h"

#include <QHash>
#include <cmath>

namespace nolvex {

namespace {

template <class Visit>
void visitAll(const QList<PageBlock>& blocks, const Visit& visit) {
  for (const PageBlock& block : blocks) {
    visit(block);
    visitAll(block.children, visit);
  }
}

// Every block at any depth rebuilt by fn, children first rebuilt the same way.
template <class Rebuild>
QList<PageBlock> mapAll(const QList<PageBlock>& blocks, const Rebuild& fn) {
  QList<PageBlock> mapped;
  mapped.reserve(blocks.size());
  for (const PageBlock& block : blocks) {
    PageBlock copy = fn(block);
    // The children come from the original block, so changes fn makes to the children of a block
    // that has some are overwritten here.
    if (!block.children.isEmpty()) copy = copy.copyWith({.children = mapAll(block.children, fn)});
    mapped.append(copy);
  }
  return mapped;
}

}  // namespace

QList<PageBlockBar> barsFromTable(const PageBlock& table) {
  const PageTable cells = table.normalizedCells();
  QList<PageBlockBar> bars;
  // Row 0 is the header, so a table needs a second row and a second column. The indexing below
  // relies on every row being as wide as the first.
  if (cells.size() < 2 || cells.first().size() < 2) return bars;
  for (qsizetype r = 1; r < cells.size(); ++r) {
    const QString label = cells[r][0].trimmed();
    bool ok = false;
    const double value = cells[r][1].trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok || !std::isfinite(value)) continue;
    // A blank label with the value 5 still gives a bar, and so does a named row with 0.
    if (label.isEmpty() && value == 0) continue;
    bars.append({label, value});
  }
  return bars;
}

QList<PageBlock> resolveChartSources(const QList<PageBlock>& blocks) {
  QHash<QString, PageBlock> tables;
  visitAll(blocks, [&](const PageBlock& block) {
    if (block.kind == PageBlockKind::table) tables.insert(block.id, block);
  });
  if (tables.isEmpty()) return blocks;
  return mapAll(blocks, [&](const PageBlock& block) {
    if (!block.isLinked() || !tables.contains(block.sourceId)) return block;
    const QList<PageBlockBar> bars = barsFromTable(tables.value(block.sourceId));
    // A table without usable rows leaves the chart its own bars, as does a source id that names no
    // table.
    return bars.isEmpty() ? block : block.copyWith({.bars = bars});
  });
}

// Charts are matched by block id and must be linked in both lists; others keep the bars they come
// with.
QList<PageBlock> restoreLinkedBars(const QList<PageBlock>& blocks,
                                   const QList<PageBlock>& previous) {
  QHash<QString, QList<PageBlockBar>> stored;
  visitAll(previous, [&](const PageBlock& block) {
    if (block.isLinked()) stored.insert(block.id, block.bars);
  });
  if (stored.isEmpty()) return blocks;
  return mapAll(blocks, [&](const PageBlock& block) {
    if (!block.isLinked() || !stored.contains(block.id)) return block;
    return block.copyWith({.bars = stored.value(block.id)});
  });
}

}  // namespace nolvex
