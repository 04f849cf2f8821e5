/*
 * Builds the statements that create, extend, read and write a table from its TableSpec and a list
 * of column values. Written values stay out of the text: each becomes a question mark, and bindsOf
 * lists the values in the same order, so text and binds must come from the same ColumnValues.
 * Names go through quoteIdentifier, while column defaults and the where text are inserted as
 * given. The select texts without a prefix are cached for all threads behind a mutex.
 */
#include "data/records/SqlText.h"

#include <QStringList>
#include <mutex>
#include <unordered_map>

namespace nolvex {

namespace {

// Booleans and date-times share INTEGER because they are stored as 0 or 1 and as whole seconds.
QString sqlType(ValueType type) {
  switch (type) {
    case ValueType::Text:
      return QStringLiteral("TEXT");
    case ValueType::Real:
      return QStringLiteral("REAL");
    case ValueType::Integer:
    case ValueType::Boolean:
    case ValueType::DateTime:
      break;
  }
  return QStringLiteral("INTEGER");
}

QString quotedColumns(const ColumnValues& values) {
  QStringList names;
  for (const ColumnValue& value : values) names << quoteIdentifier(value.column->sqlName);
  return names.join(QStringLiteral(", "));
}

// The selects of every column of one table, quoted once: a read by id asks for them each time,
// and quoting dozens of names cost more than the read itself.
struct TableTexts {
  QString selectList;
  QString selectFrom;
};

const TableTexts& tableTexts(const TableSpec& table) {
  static std::mutex guard;
  // Keyed by the table's description, which lives as long as the program; nodes never move.
  static std::unordered_map<const TableSpec*, TableTexts> built;
  const std::lock_guard lock(guard);
  // Only a table not seen before gets a new entry, and it is filled while the lock is held, so no
  // other thread meets a half-built text. Entries are not changed or erased later, which lets
  // callers use the returned reference after the lock is gone.
  auto [texts, fresh] = built.try_emplace(&table);
  if (fresh) {
    QStringList names;
    for (const ColumnSpec& column : table.columns) names << quoteIdentifier(column.sqlName);
    texts->second.selectList = names.join(QStringLiteral(", "));
    texts->second.selectFrom = QStringLiteral("SELECT ") + texts->second.selectList +
                               QStringLiteral(" FROM ") + quoteIdentifier(table.name);
  }
  return texts->second;
}

}  // namespace

QString quoteIdentifier(QStringView name) {
  QString quoted = name.toString();
  // A name a"b comes out as "a""b", so the quote inside cannot end the identifier early.
  if (quoted.contains(QLatin1Char('"'))) quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString quoteIdentifier(const char* name) {
  return quoteIdentifier(QString::fromUtf8(name));
}

QString columnDefinition(const ColumnSpec& column) {
  QString text = quoteIdentifier(column.sqlName) + QLatin1Char(' ') + sqlType(column.type) +
                 (column.nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
  // The default is raw SQL, so a text default must bring its own single quotes.
  if (column.defaultSql) text += QStringLiteral(" DEFAULT ") + QString::fromUtf8(column.defaultSql);
  // SQLite has no boolean type of its own, so the check limits the integer to 0 and 1. A nullable
  // column still accepts NULL, because a CHECK fails only on a false result.
  if (column.type == ValueType::Boolean) {
    text += QStringLiteral(" CHECK (") + quoteIdentifier(column.sqlName) +
            QStringLiteral(" IN (0, 1))");
  }
  return text;
}

// The key clause is written in every case, so the table must name at least one primary key column.
QString createTableSql(const TableSpec& table) {
  QStringList parts;
  for (const ColumnSpec& column : table.columns) parts << columnDefinition(column);
  QStringList keys;
  for (const char* key : table.primaryKey) keys << quoteIdentifier(key);
  return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(table.name) +
         QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
         QStringLiteral(", PRIMARY KEY (") + keys.join(QStringLiteral(", ")) +
         QStringLiteral("));");
}

// SQLite refuses to add a NOT NULL column without a non-null default, so a non-nullable column
// needs defaultSql here.
QString addColumnSql(const TableSpec& table, const ColumnSpec& column) {
  return QStringLiteral("ALTER TABLE ") + quoteIdentifier(table.name) +
         QStringLiteral(" ADD COLUMN ") + columnDefinition(column) + QLatin1Char(';');
}

QString selectListSql(const TableSpec& table, QStringView prefix) {
  if (prefix.isEmpty()) return tableTexts(table).selectList;
  QStringList parts;
  for (const ColumnSpec& column : table.columns) {
    // The prefix must be the table's name or alias in the FROM clause. The alias is one quoted
    // name with a dot in it: "t"."id" AS "t.id".
    parts << quoteIdentifier(prefix) + QLatin1Char('.') + quoteIdentifier(column.sqlName) +
                 QStringLiteral(" AS ") +
                 quoteIdentifier(prefix.toString() + QLatin1Char('.') +
                                 QString::fromUtf8(column.sqlName));
  }
  return parts.join(QStringLiteral(", "));
}

const QString& selectFromSql(const TableSpec& table) {
  return tableTexts(table).selectFrom;
}

QString insertSql(const TableSpec& table, const ColumnValues& values) {
  const QString into = QStringLiteral("INSERT INTO ") + quoteIdentifier(table.name);
  // SQL has no insert with an empty column list, hence the separate form. An ON CONFLICT clause
  // cannot follow it in SQLite, so upsertSql needs at least one value.
  if (values.empty()) return into + QStringLiteral(" DEFAULT VALUES");
  QStringList marks;
  for (size_t i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
  return into + QStringLiteral(" (") + quotedColumns(values) + QStringLiteral(") VALUES (") +
         marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// On a conflict, columns missing from the values keep what is stored. With id as key and the
// values id and name, the action is DO UPDATE SET "name" = excluded."name"; excluded is the row
// the insert proposed, so no value is bound twice.
QString upsertSql(const TableSpec& table, const ColumnValues& values) {
  QStringList keys;
  for (const char* key : table.primaryKey) keys << quoteIdentifier(key);
  QStringList sets;
  for (const ColumnValue& value : values) {
    if (table.isKey(*value.column)) continue;
    const QString name = quoteIdentifier(value.column->sqlName);
    sets << name + QStringLiteral(" = excluded.") + name;
  }
  const QString action = sets.isEmpty()
                             ? QStringLiteral("DO NOTHING")
                             : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
  return insertSql(table, values) + QStringLiteral(" ON CONFLICT (") +
         keys.join(QStringLiteral(", ")) + QStringLiteral(") ") + action;
}

// Needs at least one value, or the SET list is empty. Parameters in the where text come after
// those of bindsOf, so their binds must be appended last.
QString updateSql(const TableSpec& table, const ColumnValues& values, const QString& where) {
  QStringList sets;
  for (const ColumnValue& value : values) {
    sets << quoteIdentifier(value.column->sqlName) + QStringLiteral(" = ?");
  }
  return QStringLiteral("UPDATE ") + quoteIdentifier(table.name) + QStringLiteral(" SET ") +
         sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
}

SqlBinds bindsOf(const ColumnValues& values) {
  SqlBinds binds;
  binds.reserve(values.size());
  for (const ColumnValue& value : values) binds.push_back(value.value);
  return binds;
}

}  // namespace nolvex
