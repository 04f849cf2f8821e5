/*
 * Collects the written tables and rows, and holds them back per open transaction level until they
 * commit. recordRow() is called for single rows while a statement runs, then record() closes that
 * statement with its tables and row count. Both write to the innermost level, or straight to the
 * committed set when none is open. Within a set, a table either lists rows or is marked whole, and
 * the mark outlasts later row reports.
 */
#include "data/TableChanges.h"

#include <utility>

namespace nolvex {

namespace {

template <class Rowids>
QString jsonOfRowids(const Rowids& rowids) {
  QString list = QStringLiteral("[");
  for (const qint64 rowid : rowids) {
    // Longer than the opening bracket means a number is already there: 3 and 7 give "[3,7]", no
    // rowids give "[]".
    if (list.size() > 1) list += QLatin1Char(',');
    list += QString::number(rowid);
  }
  return list + QLatin1Char(']');
}

}  // namespace

QString rowidsAsJson(const QSet<qint64>& rowids) {
  return jsonOfRowids(rowids);
}

QString rowidsAsJson(const std::vector<qint64>& rowids) {
  return jsonOfRowids(rowids);
}

std::optional<QSet<qint64>> CommittedChanges::rowsOf(const QString& table) const {
  const std::optional<Rows> rows = rowChangesOf(table);
  // A deleted row may have been in anybody's result.
  if (!rows || !rows->removed.isEmpty()) return std::nullopt;
  return rows->written;
}

std::optional<CommittedChanges::Rows> CommittedChanges::rowChangesOf(const QString& table) const {
  if (!tables_.contains(table) || whole_.contains(table)) return std::nullopt;
  // A table written without a listed row, as by a statement that changed nothing, gives empty sets
  // here, not nullopt.
  return rows_.value(table);
}

void CommittedChanges::addRow(const QString& table, qint64 rowid) {
  if (whole_.contains(table)) return;
  rows_[table].written.insert(rowid);
  capRows(table);
}

void CommittedChanges::addRemovedRow(const QString& table, qint64 rowid) {
  if (whole_.contains(table)) return;
  rows_[table].removed.insert(rowid);
  capRows(table);
}

void CommittedChanges::capRows(const QString& table) {
  const Rows& rows = rows_[table];
  // A rowid in both sets counts twice. Marking removes the entry `rows` refers to, so `rows` must
  // not be used afterwards.
  if (rows.written.size() + rows.removed.size() > kMaxListedRows) markWhollyChanged(table);
}

void CommittedChanges::markWhollyChanged(const QString& table) {
  whole_.insert(table);
  rows_.remove(table);
}

void CommittedChanges::unite(const CommittedChanges& other) {
  tables_.unite(other.tables_);
  // Marking first drops the rows this set lists for such a table. The adds below apply the cap
  // again: 5000 rows here and 5000 others there make the table whole.
  for (const QString& table : other.whole_) markWhollyChanged(table);
  for (auto it = other.rows_.cbegin(); it != other.rows_.cend(); ++it) {
    for (qint64 rowid : it.value().written) addRow(it.key(), rowid);
    for (qint64 rowid : it.value().removed) addRemovedRow(it.key(), rowid);
  }
}

void TableChanges::commit() {
  if (levels_.empty()) return;
  // Taken off the stack before current() is asked, which would otherwise return this same level as
  // the target.
  CommittedChanges done = std::move(levels_.back());
  levels_.pop_back();
  current().unite(done);
}

void TableChanges::rollback() {
  if (!levels_.empty()) levels_.pop_back();
}

void TableChanges::rollbackSeen() {
  if (levels_.empty()) return;
  // A copy, because pop_back() destroys the set that tables() refers to.
  const QSet<QString> tables = levels_.back().tables();
  levels_.pop_back();
  CommittedChanges& level = current();
  level.addTables(tables);
  for (const QString& table : tables) level.markWhollyChanged(table);
}

void TableChanges::record(const QSet<QString>& tables, int changedRows) {
  CommittedChanges& level = current();
  level.addTables(tables);
  // Rows changed without being named (a delete that empties a table at once, a table without
  // rowids): the whole table counts as changed.
  if (changedRows > 0) {
    for (const QString& table : tables) {
      // The count does not tell which table the rows belong to, so each table without a named row
      // is marked.
      if (!statementRows_.contains(table)) level.markWhollyChanged(table);
    }
  }
  // Names left over would make the next bulk write to the same table look as if its rows were
  // known.
  statementRows_.clear();
}

void TableChanges::recordRow(const QString& table, qint64 rowid, bool removed) {
  statementRows_.insert(table);
  CommittedChanges& level = current();
  if (removed) {
    level.addRemovedRow(table, rowid);
  } else {
    level.addRow(table, rowid);
  }
}

CommittedChanges TableChanges::takeCommitted() {
  return std::exchange(committed_, {});
}

}  // namespace nolvex
