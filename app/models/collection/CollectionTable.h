#pragma once
// Everything the collection table shows, worked out from the live task list and the collection
// task alone: its rows, columns, field kinds, formula cells and rollup line.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/SharedTaskList.h"
#include "data/tables/TaskBlocks.h"
#include "models/collection/ComputedColumn.h"
#include "models/collection/Rollup.h"
#include "models/task/PropertySchema.h"
#include "models/task/TaskProperty.h"

namespace nolvex {

// One line of the table: the row task, its fields, and one cell per computed column (none when
// the formula gives nothing for this row).
struct CollectionTableRow {
  TaskBlock task;
  QList<TaskProperty> fields;
  QList<std::optional<QString>> formulaCells;

  // The value of the first field whose normalised name is the column's; empty without one.
  QString valueOf(const QString& column) const;
};

// The summary under one column: the kind's default rollup and its text (none when the rollup
// has nothing to say).
struct CollectionRollupCell {
  QString column;
  PropertyKind kind = PropertyKind::text;
  Rollup rollup = Rollup::filled;
  std::optional<QString> value;
};

struct CollectionTable {
  // Live tasks filed under the collection, oldest first; equal creation times by id.
  QList<CollectionTableRow> rows;
  QStringList columns;
  PropertySchema schema;
  // At most the first six stored.
  QList<ComputedColumn> computed;
  // One per column; empty while the table has no rows.
  QList<CollectionRollupCell> rollups;

  PropertyKind kindOf(const QString& column) const { return schema.kindOf(column); }

  // Formula cells use the given local time as "now".
  static CollectionTable derive(const TaskBlock& collection, const SharedTaskList& tasks,
                                const QDateTime& now);
};

}  // namespace nolvex
