#pragma once
// The raw task-row statements of cloud sync: the push read, the adoption's read and its write.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/Result.h"
#include "data/SqlValue.h"

namespace nolvex {

class AppDatabase;

// One task row as column names with stored values, in the order read or given.
using SyncRow = std::vector<std::pair<QString, SqlValue>>;

// The push read: binds the mark's second twice, its id, the second before which rows are read,
// and the limit.
extern const char kSyncPushBatchSql[];

// Rows after the mark (updatedAt, afterId) and before the second `before`, in (updated_at, id)
// order, at most `limit`; soft-deleted rows included. An empty afterId passes every id of the
// mark's second, so a mark without an id reads its own second again.
Result<std::vector<SyncRow>> readSyncPushBatch(AppDatabase& db, qint64 updatedAt,
                                               const QString& afterId, qint64 before, int limit);
// The stored updated_at of the row; none when no row has the id.
Result<std::optional<SqlValue>> readSyncUpdatedAt(AppDatabase& db, const QString& id);
// Inserts a row of these columns; a name that is not a column of the task table is refused.
Status insertSyncRow(AppDatabase& db, const SyncRow& columns);
// Sets these columns ("id" excluded) on the row with the id; unknown names are refused.
Status updateSyncRow(AppDatabase& db, const QString& id, const SyncRow& columns);

}  // namespace nolvex
