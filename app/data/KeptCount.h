#pragma once
// A count of one table's rows kept between reads for the query it was made by, counted again
// only after a write to the table (through any connection: another's names no table) or for
// another query.

#include <QString>
#include <optional>

#include "core/Result.h"
#include "data/SqlValue.h"
#include "data/TableFollower.h"

namespace nolvex {

class AppDatabase;

class KeptCount {
 public:
  KeptCount(AppDatabase& db, const QString& table);

  // The first column of the query's first row, an integer, as the database holds it now.
  Result<qint64> count(const QString& sql, const SqlBinds& binds);

 private:
  AppDatabase& db_;
  TableFollower follower_;
  QString sql_;
  SqlBinds binds_;
  std::optional<qint64> count_;
};

}  // namespace nolvex
