#include "data/TableChanges.h"

#include <utility>

namespace nolvex {

std::optional<QSet<qint64>> CommittedChanges::rowsOf(const QString& table) const {
  if (!tables_.contains(table) || whole_.contains(table)) return std::nullopt;
  return rows_.value(table);
}

void CommittedChanges::addRow(const QString& table, qint64 rowid) {
  if (whole_.contains(table)) return;
  QSet<qint64>& rows = rows_[table];
  rows.insert(rowid);
  if (rows.size() > kMaxListedRows) markWhollyChanged(table);
}

void CommittedChanges::markWhollyChanged(const QString& table) {
  whole_.insert(table);
  rows_.remove(table);
}

void CommittedChanges::unite(const CommittedChanges& other) {
  tables_.unite(other.tables_);
  for (const QString& table : other.whole_) markWhollyChanged(table);
  for (auto it = other.rows_.cbegin(); it != other.rows_.cend(); ++it) {
    for (qint64 rowid : it.value()) addRow(it.key(), rowid);
  }
}

void TableChanges::commit() {
  if (levels_.empty()) return;
  CommittedChanges done = std::move(levels_.back());
  levels_.pop_back();
  current().unite(done);
}

void TableChanges::rollback() {
  if (!levels_.empty()) levels_.pop_back();
}

void TableChanges::record(const QSet<QString>& tables, int changedRows) {
  CommittedChanges& level = current();
  level.addTables(tables);
  // Rows changed without being named (a delete that empties a table at once, a table without
  // rowids): the whole table counts as changed.
  if (changedRows > 0) {
    for (const QString& table : tables) {
      if (!statementRows_.contains(table)) level.markWhollyChanged(table);
    }
  }
  statementRows_.clear();
}

void TableChanges::recordRow(const QString& table, std::optional<qint64> rowid) {
  statementRows_.insert(table);
  CommittedChanges& level = current();
  if (rowid) {
    level.addRow(table, *rowid);
  } else {
    // A deleted row may have been in anybody's result, and its rowid may be taken again.
    level.markWhollyChanged(table);
  }
}

CommittedChanges TableChanges::takeCommitted() {
  return std::exchange(committed_, {});
}

}  // namespace nolvex
