#pragma once
// Charts that draw their bars from a table block, and keeping a linked chart's own bars stored.

#include <QList>

#include "models/page/PageBlock.h"

namespace nolvex {

// One bar per body row: label from the first column, value from the second ("," removed);
// rows whose value reads as no finite number, or with an empty label and value 0, are skipped.
QList<PageBlockBar> barsFromTable(const PageBlock& table);
// Every linked chart, at any depth, shows the bars of the table it names (when that gives any).
// Without any table the list comes back as it was.
QList<PageBlock> resolveChartSources(const QList<PageBlock>& blocks);
// Every linked chart of blocks, at any depth, takes back the bars it had in previous, so that
// bars shown from a table are never stored.
QList<PageBlock> restoreLinkedBars(const QList<PageBlock>& blocks,
                                   const QList<PageBlock>& previous);

}  // namespace nolvex
