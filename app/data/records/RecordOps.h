/*
 * Walks a record's fields with visitFields and pairs the nth field with the nth entry of the
 * table's columns, so the column list that declares the fields and the TableSpec must agree in
 * order and length. A row is filled from a result by readRecord and leaves as column values, JSON,
 * text or a hash. A partial row leaves as column values or text, and its hash and integrity check
 * work on those column values. The macros at the end wrap the templates into the members that the
 * table headers declare.
 */
#pragma once
// The members of every row record and partial row, written once over the table's column list.
// Included only by the tables' source files, which instantiate them through the macros below.

#include <QHashFunctions>
#include <QStringList>

#include "data/SqlStatement.h"
#include "data/records/Record.h"
#include "data/records/StoredValues.h"

namespace nolvex {

QString nullInNonNullableColumn(const TableSpec& table, const ColumnSpec& column);

// Fills the row in place. The indexes must hold one entry per table column in table order, as
// resolveColumns and resolvePresentColumns return them. The visit cannot be stopped midway, so the
// first field that refuses a NULL is remembered in nullColumn, which turns off the reads after it
// and names the column in the failure. A failed read leaves the row partly filled, with the fields
// before that column already overwritten.
template <class Row>
Status readRecord(const SqlStatement& statement, const ColumnIndexes& indexes, Row& row) {
  const TableSpec& table = Row::table();
  size_t i = 0;
  const ColumnSpec* nullColumn = nullptr;
  Row::visitFields(row, [&](auto& field) {
    // Counted before the early return, so a left-out column does not shift the fields after it
    // onto the wrong entries.
    const size_t column = i++;
    // A column the result leaves out keeps the field's default.
    if (indexes[column] < 0) return;
    if (!nullColumn && !readStored(statement, indexes[column], field)) {
      nullColumn = &table.columns[column];
    }
  });
  if (nullColumn) return Status::failure(nullInNonNullableColumn(table, *nullColumn));
  return Status::success();
}

// Null fields are dropped, so an insert made from these values leaves such a column to its SQL
// default instead of writing NULL. Each entry points at its ColumnSpec inside the table, which
// must outlive the list.
template <class Row>
ColumnValues recordColumns(const Row& row) {
  const TableSpec& table = Row::table();
  ColumnValues values;
  values.reserve(table.columns.size());
  size_t i = 0;
  Row::visitFields(row, [&](const auto& field) {
    SqlValue value = storedValue(field);
    const ColumnSpec& column = table.columns[i++];
    if (!value.isNull()) values.push_back({&column, std::move(value)});
  });
  return values;
}

// Keys are the C++ field names, not the SQL names, and a null field still gets its key.
template <class Row>
Json recordJson(const Row& row) {
  const TableSpec& table = Row::table();
  Json json = Json::object();
  size_t i = 0;
  Row::visitFields(
      row, [&](const auto& field) { json[table.columns[i++].fieldName] = jsonValue(field); });
  return json;
}

// Hides the value of a secret column but lets a null one print as usual, so the text still tells
// whether the secret is set. The requires test is settled at compile time: a plain field has no
// has_value and goes straight to the fixed mark.
template <class Field>
QString secretAwareText(const TableSpec& table, const ColumnSpec& column, const Field& field) {
  if (!table.isSecret(column)) return textValue(field);
  if constexpr (requires { field.has_value(); }) {
    if (!field.has_value()) return textValue(field);
  }
  return QStringLiteral("<redacted>");
}

template <class Row>
QString recordText(const Row& row) {
  const TableSpec& table = Row::table();
  QStringList parts;
  size_t i = 0;
  Row::visitFields(row, [&](const auto& field) {
    const ColumnSpec& column = table.columns[i++];
    parts << QLatin1String(column.fieldName) + QStringLiteral(": ") +
                 secretAwareText(table, column, field);
  });
  return QLatin1String(table.rowName) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) +
         QLatin1Char(')');
}

// The hash so far seeds the next field's, so the position of a value counts as well as the value.
// Rows that compare equal must hash alike, which rests on each hashValue overload agreeing with
// its type's equality.
template <class Row>
size_t recordHash(const Row& row, size_t seed) {
  Row::visitFields(row, [&](const auto& field) { seed = hashValue(field, seed); });
  return seed;
}

// Unlike recordColumns, this keeps a present NULL and drops only absent slots, which is how an
// update can clear a column. With the slots absent, NULL and 5, the list has two entries, for the
// second and third columns.
template <class Companion>
ColumnValues companionColumns(const Companion& companion) {
  const TableSpec& table = Companion::table();
  ColumnValues values;
  size_t i = 0;
  Companion::visitFields(companion, [&](const auto& slot) {
    const ColumnSpec& column = table.columns[i++];
    if (slot.isPresent()) values.push_back({&column, storedValue(slot.optional())});
  });
  return values;
}

// A null column means the slot belongs to no table column, as with rowid, so there is no secrecy
// to look up.
template <class T>
QString slotText(const TableSpec& table, const ColumnSpec* column, const Slot<T>& slot) {
  if (!slot.isPresent()) return QStringLiteral("Value.absent()");
  const QString value =
      column ? secretAwareText(table, *column, slot.optional()) : textValue(slot.optional());
  return QStringLiteral("Value(") + value + QLatin1Char(')');
}

template <class Companion>
QString companionText(const Companion& companion) {
  const TableSpec& table = Companion::table();
  QStringList parts;
  size_t i = 0;
  Companion::visitFields(companion, [&](const auto& slot) {
    const ColumnSpec& column = table.columns[i++];
    parts << QLatin1String(column.fieldName) + QStringLiteral(": ") +
                 slotText(table, &column, slot);
  });
  // The row number is not in the column list, so visitFields never reaches it and it is added by
  // hand. For the same reason toColumns leaves it out, and two partial rows that differ only in
  // rowid compare equal and hash alike.
  parts << QStringLiteral("rowid: ") + slotText(table, nullptr, companion.rowid);
  return QLatin1String(table.companionName) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) +
         QLatin1Char(')');
}

size_t columnsHash(const ColumnValues& values, size_t seed);

}  // namespace nolvex

// The spec must name a TableSpec that stays alive, since table() returns a reference to it. The
// functions are not inline, so expand this in one source file per row, and in the row's own
// namespace, where Qt finds qHash by argument lookup.
#define NOLVEX_DEFINE_ROW(Row, spec)                                        \
  const ::nolvex::TableSpec& Row::table() {                                 \
    return spec;                                                            \
  }                                                                         \
  ::nolvex::Status Row::readInto(const ::nolvex::SqlStatement& statement,  \
                                 const ::nolvex::ColumnIndexes& columns,   \
                                 Row& row) {                               \
    return ::nolvex::readRecord<Row>(statement, columns, row);              \
  }                                                                         \
  ::nolvex::ColumnValues Row::toColumns() const {                           \
    return ::nolvex::recordColumns(*this);                                  \
  }                                                                         \
  ::nolvex::Json Row::toJson() const {                                      \
    return ::nolvex::recordJson(*this);                                     \
  }                                                                         \
  QString Row::toString() const {                                           \
    return ::nolvex::recordText(*this);                                     \
  }                                                                         \
  size_t qHash(const Row& value, size_t seed) {                             \
    return ::nolvex::recordHash(value, seed);                               \
  }

// The hash is taken over toColumns because the partial row's operator== compares the same list;
// change one and the other must follow. The integrity check sees that list too, so an absent slot
// reaches it as a missing entry.
#define NOLVEX_DEFINE_COMPANION(Companion, spec)                                                 \
  const ::nolvex::TableSpec& Companion::table() {                                                \
    return spec;                                                                                 \
  }                                                                                              \
  ::nolvex::ColumnValues Companion::toColumns() const {                                          \
    return ::nolvex::companionColumns(*this);                                                    \
  }                                                                                              \
  QString Companion::toString() const {                                                          \
    return ::nolvex::companionText(*this);                                                       \
  }                                                                                              \
  std::vector<::nolvex::IntegrityFailure> Companion::validateIntegrity(bool isInserting) const { \
    return ::nolvex::validateIntegrity(spec, toColumns(), isInserting);                          \
  }                                                                                              \
  size_t qHash(const Companion& value, size_t seed) {                                            \
    return ::nolvex::columnsHash(value.toColumns(), seed);                                       \
  }

// toCompanion: every column present with the field's value, a null field as a present NULL.
#define NOLVEX_SLOT_FROM_FIELD(field, ...) companion.field = field;
// An upsert from this partial row writes NULL over a stored value where the field is null, while
// one from the row's own toColumns leaves that column alone. The rowid slot stays absent.
#define NOLVEX_DEFINE_TO_COMPANION(Row, Companion, COLUMNS) \
  Companion Row::toCompanion() const {                      \
    Companion companion;                                    \
    COLUMNS(NOLVEX_SLOT_FROM_FIELD)                         \
    return companion;                                       \
  }
