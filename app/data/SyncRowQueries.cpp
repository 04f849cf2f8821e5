/*
 * Reads and writes rows of the task table as lists of column names and values. Values travel as
 * bound parameters, but column names have to stand in the SQL text, so both writers first pass
 * them through a helper that refuses unknown names and quotes the rest. The reads gather their
 * result in a row callback and hand back only the error if the walk fails.
 */
#include "data/SyncRowQueries.h"

#include <QStringList>

#include "data/AppDatabase.h"
#include "data/records/SqlText.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

namespace {

// Each name quoted, after checking it names a column of the task table.
Result<QStringList> quotedSyncColumns(const SyncRow& columns, bool skipId) {
  QStringList quoted;
  for (const auto& [name, value] : columns) {
    if (skipId && name == QLatin1String("id")) continue;
    if (TaskBlock::table().indexOf(name.toStdString()) < 0) {
      return Result<QStringList>::failure(QStringLiteral("no task column %1").arg(name));
    }
    // Keeps the order of `columns`, because the callers pair these names with the values by
    // position.
    quoted.append(quoteIdentifier(name));
  }
  return Result<QStringList>::success(std::move(quoted));
}

}  // namespace

// A page may end between rows of the same second, so the mark is a pair. After the mark (100,
// "b"), the rows (100, "c") and (101, "a") pass and (100, "a") does not. Sorting by the same pair
// lets the last row of a page serve as the next mark.
const char kSyncPushBatchSql[] =
    "SELECT * FROM \"task_blocks\" WHERE (\"updated_at\" > ? OR (\"updated_at\" = ? AND "
    "\"id\" > ?)) AND \"updated_at\" < ? ORDER BY \"updated_at\", \"id\" LIMIT ?";

Result<std::vector<SyncRow>> readSyncPushBatch(AppDatabase& db, qint64 updatedAt,
                                               const QString& afterId, qint64 before, int limit) {
  using Outcome = Result<std::vector<SyncRow>>;
  std::vector<SyncRow> rows;
  const Status walked = db.forEachRow(
      QString::fromLatin1(kSyncPushBatchSql), {updatedAt, updatedAt, afterId, before, limit},
      [&](const SqlStatement& statement) {
        SyncRow& row = rows.emplace_back();
        row.reserve(size_t(statement.columnCount()));
        for (int i = 0; i < statement.columnCount(); ++i) {
          row.emplace_back(statement.columnName(i), statement.value(i));
        }
        return Status::success();
      });
  if (!walked) return Outcome::failure(walked.error());
  return Outcome::success(std::move(rows));
}

Result<std::optional<SqlValue>> readSyncUpdatedAt(AppDatabase& db, const QString& id) {
  using Outcome = Result<std::optional<SqlValue>>;
  // Stays empty when no row matches; a matching row with a NULL time would give an SqlValue of
  // kind Null instead.
  std::optional<SqlValue> found;
  const Status walked =
      db.forEachRow(QStringLiteral("SELECT \"updated_at\" FROM \"task_blocks\" WHERE \"id\" = ?"),
                    {id}, [&](const SqlStatement& statement) {
                      found = statement.value(0);
                      return Status::success();
                    });
  if (!walked) return Outcome::failure(walked.error());
  return Outcome::success(std::move(found));
}

Status insertSyncRow(AppDatabase& db, const SyncRow& columns) {
  auto names = quotedSyncColumns(columns, false);
  if (!names) return Status::failure(names.error());
  // An empty list would produce "() VALUES ()", which SQLite rejects as a syntax error.
  if (names->isEmpty()) return Status::failure(QStringLiteral("no columns to insert"));
  SqlBinds binds;
  QStringList marks;
  for (const auto& column : columns) {
    binds.push_back(column.second);
    marks.append(QStringLiteral("?"));
  }
  // One arg() call fills both places, so text put in for %1 is not itself searched for %2.
  const auto written =
      db.execute(QStringLiteral("INSERT INTO \"task_blocks\" (%1) VALUES (%2)")
                     .arg(names->join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 binds);
  return written ? Status::success() : Status::failure(written.error());
}

Status updateSyncRow(AppDatabase& db, const QString& id, const SyncRow& columns) {
  auto names = quotedSyncColumns(columns, true);
  if (!names) return Status::failure(names.error());
  // Given nothing but an id, there is nothing to set, and the call succeeds without running a
  // statement.
  if (names->isEmpty()) return Status::success();
  SqlBinds binds;
  QStringList sets;
  for (const QString& name : *names) sets.append(name + QStringLiteral(" = ?"));
  // Leaves out the id as the helper did, so values and marks line up. For the columns id and
  // updated_at, the binds are the updated_at value and then the `id` argument for the WHERE.
  for (const auto& [name, value] : columns) {
    if (name != QLatin1String("id")) binds.push_back(value);
  }
  binds.push_back(id);
  const auto written = db.execute(QStringLiteral("UPDATE \"task_blocks\" SET %1 WHERE \"id\" = ?")
                                      .arg(sets.join(QStringLiteral(", "))),
                                  binds);
  return written ? Status::success() : Status::failure(written.error());
}

}  // namespace nolvex
