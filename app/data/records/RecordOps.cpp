/*
 * Backs the record templates with the message for a forbidden NULL and a hash chained over column
 * names and values, so both order and absence count.
 */
#include "data/records/RecordOps.h"

namespace nolvex {

QString nullInNonNullableColumn(const TableSpec& table, const ColumnSpec& column) {
  return QStringLiteral("NULL in the non-nullable column \"%1\".\"%2\"")
      .arg(QLatin1String(table.name), QLatin1String(column.sqlName));
}

size_t columnsHash(const ColumnValues& values, size_t seed) {
  for (const ColumnValue& value : values) {
    seed = qHashMulti(seed, QLatin1String(value.column->sqlName), value.value);
  }
  return seed;
}

}  // namespace nolvex
