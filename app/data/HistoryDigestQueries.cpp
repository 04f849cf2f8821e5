/*
 * Runs one SELECT over the live tasks and passes each row to the caller as a DigestRow, without
 * gathering a list. The yes-or-no fields are worked out in SQL and arrive as integers. Columns are
 * read by position, so the SELECT's order and the indexes in the row lambda must change together.
 */
#include "data/HistoryDigestQueries.h"

#include "data/AppDatabase.h"
#include "data/TableChanges.h"
#include "data/records/StoredValues.h"

namespace nolvex::HistoryDigestQueries {

namespace {

// The title test is the one the insight counts run in SQL, so both agree on every title.
const QString kDigestColumnsSql = QStringLiteral(
    "SELECT rowid, \"start\", \"state\", \"unscheduled\", \"track_id\", \"recurrence_id\" IS NOT "
    "NULL OR \"streak_group_id\" IS NOT NULL, substr(\"title\", 1, length(?1)) IS ?1, "
    "\"completed_segments_json\", CASE WHEN \"state\" = 'completed' THEN \"history_json\" END, "
    "\"updated_at\" FROM \"task_blocks\" WHERE \"deleted\" = 0");
// Continues the WHERE clause above, hence the leading AND. The prefix is ?1, used twice there, so
// the rowid list is ?2.
const QString kOfRowidsSql = QStringLiteral(" AND rowid IN (SELECT \"value\" FROM json_each(?2))");

}  // namespace

Status forEachDigestRow(AppDatabase& db, const QString& titlePrefix,
                        const std::optional<QSet<qint64>>& rowids,
                        const std::function<Status(DigestRow&&)>& fn) {
  SqlBinds binds{titlePrefix};
  // Bound only when the clause that uses it is appended. An empty set still adds the clause, while
  // nullopt reads every live task.
  if (rowids) binds.emplace_back(rowidsAsJson(*rowids));
  return db.forEachRow(rowids ? kDigestColumnsSql + kOfRowidsSql : kDigestColumnsSql, binds,
                       [&](const SqlStatement& row) {
                         DigestRow read{.rowid = row.integer(0),
                                        .start = row.value(1),
                                        .state = row.text(2),
                                        .unscheduled = row.integer(3) != 0,
                                        .trackId = row.text(4),
                                        .repeats = row.integer(5) != 0,
                                        .titlePrefixed = row.integer(6) != 0,
                                        .completedSegmentsJson = row.text(7),
                                        .historyJson = std::nullopt,
                                        .updatedAt = fromStoredSeconds(row.integer(9))};
                         // NULL for a task that is not completed, which stays nullopt rather than
                         // becoming empty text.
                         if (!row.isNull(8)) read.historyJson = row.text(8);
                         return fn(std::move(read));
                       });
}

}  // namespace nolvex::HistoryDigestQueries
