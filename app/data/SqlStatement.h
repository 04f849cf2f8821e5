#pragma once
// A prepared statement checked out of the statement cache: bind by value, step, read columns.

#include <QByteArray>
#include <QString>
#include <string_view>

#include "core/Result.h"
#include "data/SqlValue.h"

namespace nolvex {

class StatementCache;
struct CachedStatement;

class SqlStatement {
 public:
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;
  SqlStatement& operator=(SqlStatement&&) = delete;
  // Resets the statement and hands it back to the cache.
  ~SqlStatement();

  // Binds the values to the parameters 1..n; their number must match.
  Status bind(const SqlBinds& binds);
  // Runs to the next result row: true when a row is ready, false when the statement is done.
  Result<bool> step();

  int columnCount() const;
  QString columnName(int index) const;
  // The position of the result column with this name, or -1.
  int columnIndex(std::string_view name) const;

  // Values of the current row.
  bool isNull(int index) const;
  qint64 integer(int index) const;
  double real(int index) const;
  QString text(int index) const;
  QByteArray blob(int index) const;
  SqlValue value(int index) const;

  // Whether running the statement leaves the database file as it is.
  bool readsOnly() const;

  // Rows changed by this statement's last completed run (INSERT, UPDATE, DELETE).
  int changes() const { return changes_; }

 private:
  friend class StatementCache;
  SqlStatement(StatementCache* cache, CachedStatement* entry) : cache_(cache), entry_(entry) {}

  StatementCache* cache_;
  CachedStatement* entry_;
  int changes_ = 0;
};

}  // namespace nolvex
