/*
 * Builds a table from a collection task and the full task list. derive picks the child tasks,
 * sorts them and makes one row each, gathering the field names in use along the way. Those names
 * and the declared fields then form the columns, and each column gets a rollup over its cells. The
 * rollups come last because they need the finished rows and columns.
 */
#include "models/collection/CollectionTable.h"

#include <QSet>
#include <algorithm>

#include "models/collection/Collection.h"
#include "models/collection/ComputedColumns.h"
#include "models/task/TaskBlockX.h"

namespace nolvex {

// Normalises both sides, so differently written forms of one name match. The first matching field
// wins, and a missing field gives the same empty string as a field with an empty value.
QString CollectionTableRow::valueOf(const QString& column) const {
  const QString wanted = TaskProperty::normalizeName(column);
  for (const TaskProperty& field : fields) {
    if (TaskProperty::normalizeName(field.name) == wanted) return field.value;
  }
  return {};
}

namespace {

FieldValues collectionFieldValuesOf(const QList<TaskProperty>& fields) {
  FieldValues values;
  values.reserve(fields.size());
  for (const TaskProperty& field : fields) values.append({field.name, field.value});
  return values;
}

}  // namespace

CollectionTable CollectionTable::derive(const TaskBlock& collection, const SharedTaskList& tasks,
                                        const QDateTime& now) {
  CollectionTable table;
  std::vector<const TaskBlock*> members;
  for (const TaskBlock& task : tasks) {
    // Takes direct children only; tasks nested deeper do not become rows. The pointers refer into
    // tasks, which must stay unchanged until the rows are built.
    if (!task.deleted && task.parentId && *task.parentId == collection.id) members.push_back(&task);
  }
  // Oldest first, with the id breaking ties so that tasks created at the same moment keep a fixed
  // order, whatever their order in the list.
  std::sort(members.begin(), members.end(), [](const TaskBlock* a, const TaskBlock* b) {
    if (a->createdAt != b->createdAt) return a->createdAt < b->createdAt;
    return a->id < b->id;
  });

  // Without readable settings there are no computed columns, and the columns come just from the
  // names the rows carry.
  const std::optional<Collection> settings = Collection::decode(collection.collectionJson);
  if (settings) table.computed = settings->computed.mid(0, Collection::kMaxComputed);

  QList<QList<TaskProperty>> fieldLists;
  QStringList usedNames;
  QSet<QString> seenNames;
  table.rows.reserve(static_cast<qsizetype>(members.size()));
  fieldLists.reserve(static_cast<qsizetype>(members.size()));
  for (const TaskBlock* member : members) {
    CollectionTableRow row{*member, TaskBlockX::properties(*member), {}};
    for (const TaskProperty& field : row.fields) {
      // Normalised here because collectionColumns compares row names as given against the
      // normalised declared ones.
      const QString name = TaskProperty::normalizeName(field.name);
      if (!name.isEmpty() && !seenNames.contains(name)) {
        seenNames.insert(name);
        usedNames.append(name);
      }
    }
    // Adds one cell per computed column in the same order, so a cell's index matches its column in
    // table.computed. All rows use the same now.
    if (!table.computed.isEmpty()) {
      const FieldValues values = collectionFieldValuesOf(row.fields);
      row.formulaCells.reserve(table.computed.size());
      for (const ComputedColumn& column : table.computed) {
        row.formulaCells.append(ComputedColumns::valueFor(column, values, now));
      }
    }
    // Must precede the append below, which moves the row away along with its fields.
    fieldLists.append(row.fields);
    table.rows.append(std::move(row));
  }

  table.columns = collectionColumns(settings ? settings->fields : QStringList(), usedNames);
  table.schema = PropertySchema::from(fieldLists);

  // With no rows the rollups stay empty even when declared fields give the table columns, so a
  // column index is not always valid in rollups.
  if (!table.rows.isEmpty()) {
    table.rollups.reserve(table.columns.size());
    for (const QString& column : table.columns) {
      CollectionRollupCell cell;
      cell.column = column;
      cell.kind = table.kindOf(column);
      cell.rollup = Rollups::defaultFor(cell.kind);
      QStringList cells;
      cells.reserve(table.rows.size());
      // A row without the field adds an empty string, so compute receives one cell per row.
      for (const CollectionTableRow& row : table.rows) cells.append(row.valueOf(column));
      cell.value = Rollups::compute(cell.rollup, cells, cell.kind);
      table.rollups.append(std::move(cell));
    }
  }
  return table;
}

}  // namespace nolvex
