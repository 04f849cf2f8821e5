/*
 * Looks up each table column in a result by name and returns the positions in table order, the
 * order in which readRecord counts through them.
 */
#include "data/records/ResultColumns.h"

namespace nolvex {

Result<ColumnIndexes> resolveColumns(const TableSpec& table, const SqlStatement& statement,
                                     const QString& prefix) {
  const std::string keyPrefix = prefix.isEmpty() ? std::string() : prefix.toStdString() + ".";
  ColumnIndexes indexes;
  indexes.reserve(table.columns.size());
  std::string name;
  for (const ColumnSpec& column : table.columns) {
    // Without a prefix the name is the column's own: no text is built for it.
    if (!keyPrefix.empty()) name = keyPrefix + column.sqlName;
    // The prefixed name is the alias selectListSql gives in a join: prefix t and column id look up
    // "t.id".
    const int index =
        statement.columnIndex(keyPrefix.empty() ? std::string_view(column.sqlName) : name);
    if (index < 0) {
      return Result<ColumnIndexes>::failure(
          QStringLiteral("the result has no column \"%1\" of table \"%2\"")
              .arg(QString::fromUtf8(keyPrefix + column.sqlName), QLatin1String(table.name)));
    }
    indexes.push_back(index);
  }
  return Result<ColumnIndexes>::success(std::move(indexes));
}

ColumnIndexes resolvePresentColumns(const TableSpec& table, const SqlStatement& statement) {
  ColumnIndexes indexes;
  indexes.reserve(table.columns.size());
  for (const ColumnSpec& column : table.columns) {
    // A missing column is stored as -1, not skipped, so the list keeps one entry per table column
    // and readRecord can pass over it.
    indexes.push_back(statement.columnIndex(column.sqlName));
  }
  return indexes;
}

}  // namespace nolvex
