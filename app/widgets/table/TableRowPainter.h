#pragma once
// Paints one row of the task table across the columns' spans.

#include <QDateTime>
#include <QPainter>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/task/PropertySchema.h"
#include "theme/TarpinColors.h"
#include "widgets/table/TableColumns.h"

namespace nolvex {

struct TableRowLook {
  const TaskBlock& task;
  const TableColumns& columns;
  const std::vector<TableColumnSpan>& spans;
  const PropertySchema& schema;
  const TarpinColors& colors;
  QDateTime now;        // decides the past-due styling
  bool sealed = false;  // shows a lock in place of the title, and no tags or fields
  bool odd = false;     // rows at odd positions get a faint backing
  bool hovered = false;
};

void paintTableRow(QPainter& painter, const QRectF& row, const TableRowLook& look);

}  // namespace nolvex
