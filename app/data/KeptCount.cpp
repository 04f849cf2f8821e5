#include "data/KeptCount.h"

#include "data/AppDatabase.h"

namespace nolvex {

KeptCount::KeptCount(AppDatabase& db, const QString& table) : db_(db), follower_(db, table) {}

Result<qint64> KeptCount::count(const QString& sql, const SqlBinds& binds) {
  const auto catchup = follower_.catchup();
  if (!catchup) return Result<qint64>::failure(catchup.error());
  // Writes that named none of the table's rows (to other tables) leave the count standing.
  const bool standing = catchup->current || (catchup->rows && catchup->rows->isEmpty());
  if (standing && count_ && sql_ == sql && binds_ == binds) {
    return Result<qint64>::success(*count_);
  }
  count_.reset();
  const auto counted = db_.selectValue(sql, binds);
  if (!counted) return Result<qint64>::failure(counted.error());
  sql_ = sql;
  binds_ = binds;
  count_ = counted->toInteger();
  follower_.caughtUp();
  return Result<qint64>::success(*count_);
}

}  // namespace nolvex
