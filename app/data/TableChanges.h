#pragma once
// The tables (and, where known, the rows) written since the last change notice, kept per open
// transaction level.

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace nolvex {

// The rowids as a JSON array, bound where a statement reads them through `json_each(?)`.
QString rowidsAsJson(const QSet<qint64>& rowids);
QString rowidsAsJson(const std::vector<qint64>& rowids);

// What one change notice reports: the tables written, and for each the rowids it inserted into,
// updated or deleted, when they are known.
class CommittedChanges {
 public:
  // More rows than this in one notice are not listed: the table reads as wholly changed. Enough
  // for the pages a background pass writes while its notice waits.
  static constexpr qsizetype kMaxListedRows = 8192;

  // The rows of one table that a notice names.
  struct Rows {
    QSet<qint64> written;  // inserted or updated
    QSet<qint64> removed;  // deleted (a rowid may be in both: deleted, then taken again)
  };

  const QSet<QString>& tables() const { return tables_; }
  bool touches(const QString& table) const { return tables_.contains(table); }
  // The rowids of `table` that were inserted or updated; none when the table was written in a way
  // that does not name its rows (a bulk write) or rows were deleted from it: any row may have
  // changed.
  std::optional<QSet<qint64>> rowsOf(const QString& table) const;
  // The rowids of `table` written and deleted; none when the table was written in a way that
  // does not name its rows, or not at all.
  std::optional<Rows> rowChangesOf(const QString& table) const;

  void addTables(const QSet<QString>& tables) { tables_.unite(tables); }
  void addRow(const QString& table, qint64 rowid);
  void addRemovedRow(const QString& table, qint64 rowid);
  void markWhollyChanged(const QString& table);
  void unite(const CommittedChanges& other);
  bool isEmpty() const { return tables_.isEmpty(); }

 private:
  // Marks the table wholly changed once it names too many rows.
  void capRows(const QString& table);

  QSet<QString> tables_;
  QHash<QString, Rows> rows_;
  QSet<QString> whole_;
};

class TableChanges {
 public:
  // A transaction (or savepoint) begins: its writes wait for its commit.
  void begin() { levels_.emplace_back(); }
  // The innermost level commits: its writes join the level around it, or become committed.
  void commit();
  // The innermost level rolls back: its writes are forgotten.
  void rollback();
  // The innermost level rolls back, yet its tables are still reported as wholly changed: reads
  // made while it stayed open may have shown its writes.
  void rollbackSeen();
  // A statement that writes these tables ran to its end, changing `changedRows` rows.
  void record(const QSet<QString>& tables, int changedRows = 0);
  // A row of the table was inserted or updated (or deleted, when `removed`) by the running
  // statement.
  void recordRow(const QString& table, qint64 rowid, bool removed);

  bool hasCommitted() const { return !committed_.isEmpty(); }
  // What was committed since the last takeCommitted().
  const CommittedChanges& committed() const { return committed_; }
  CommittedChanges takeCommitted();

 private:
  CommittedChanges& current() { return levels_.empty() ? committed_ : levels_.back(); }

  std::vector<CommittedChanges> levels_;
  CommittedChanges committed_;
  // The tables whose rows the running statement named.
  QSet<QString> statementRows_;
};

}  // namespace nolvex
