/*
 * Gathers the task figures behind the statistics with narrow SQL reads over live rows, split by
 * whether a task has a seal. Tasks without one are counted inside SQL or give up only their
 * segment text, while sealed ones come back as partly filled tasks with their history. The reads
 * that leave lanes out share one helper, which adds both the condition and its binds, so the binds
 * must be built in the order their placeholders stand in the statement. A failed walk returns its
 * error and drops what was gathered.
 */
#include "data/TaskStatsQueries.h"

#include <QHash>
#include <QSet>

#include "data/AppDatabase.h"
#include "data/QuerySupport.h"
#include "data/TableChanges.h"
#include "data/records/StoredValues.h"

namespace nolvex {

namespace {

// Worked segments that hold text other than blanks and the empty list; blank text reads as none.
const QString kStatsHasWork = QStringLiteral(
    " AND trim(\"completed_segments_json\", ' ' || char(9, 10, 11, 12, 13)) NOT IN ('', '[]')");

// " AND track_id NOT IN (?, …)" with its binds appended, or nothing when no lane is excluded.
QString lanesConditionOf(const QStringList& excludedLanes, SqlBinds& binds) {
  // SQL without a lane condition keeps every lane. Two excluded lanes give NOT IN (?,?) and append
  // two binds after those already in the list.
  if (excludedLanes.isEmpty()) return {};
  QStringList marks;
  for (const QString& lane : excludedLanes) {
    marks << QStringLiteral("?");
    binds.emplace_back(lane);
  }
  return QStringLiteral(" AND \"track_id\" NOT IN (") + marks.join(QLatin1Char(',')) +
         QLatin1Char(')');
}

// Walks the rows of sql, reading each into a fresh task with `fill`.
template <class Fill>
Result<std::vector<TaskBlock>> narrowTasks(AppDatabase& db, const QString& sql,
                                           const SqlBinds& binds, Fill&& fill) {
  // Fields that `fill` leaves alone keep their defaults, so callers must use only the columns
  // their SQL selected.
  std::vector<TaskBlock> tasks;
  const Status walked = db.forEachRow(sql, binds, [&](const SqlStatement& row) {
    TaskBlock task;
    fill(row, task);
    tasks.push_back(std::move(task));
    return Status::success();
  });
  if (!walked) return Result<std::vector<TaskBlock>>::failure(walked.error());
  return Result<std::vector<TaskBlock>>::success(std::move(tasks));
}

// Keeps a stored null apart from empty text: null gives no value, empty text gives an empty
// string.
std::optional<QString> optionalText(const SqlStatement& row, int index) {
  if (row.isNull(index)) return std::nullopt;
  return row.text(index);
}

// The completed segments of the live tasks with any, not on an excluded lane, that meet
// `condition` (" AND …", or nothing).
Result<QStringList> workTextsWhere(AppDatabase& db, const QString& condition,
                                   const QStringList& excludedLanes) {
  // Only the lanes add binds here, so `condition` must hold no placeholder of its own.
  SqlBinds binds;
  const QString lanes = lanesConditionOf(excludedLanes, binds);
  QStringList texts;
  const Status walked = db.forEachRow(
      QStringLiteral("SELECT \"completed_segments_json\" FROM \"task_blocks\" WHERE \"deleted\" "
                     "= 0") +
          condition + kStatsHasWork + lanes,
      binds, [&](const SqlStatement& row) {
        texts << row.text(0);
        return Status::success();
      });
  if (!walked) return Result<QStringList>::failure(walked.error());
  return Result<QStringList>::success(std::move(texts));
}

}  // namespace

// The cast holds only because these queries live as a base of AppDatabase; the protected
// constructor and destructor keep the class from being created on its own.
AppDatabase& TaskStatsQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

// Works in two passes: the first walks the index and notes which members open a series or group,
// the second fetches titles for just those rows and writes them into the members already gathered.
Result<std::vector<SeriesMember>> TaskStatsQueries::getSeriesMembers() {
  using Outcome = Result<std::vector<SeriesMember>>;
  std::vector<SeriesMember> members;
  // The rows first in their series or group, whose titles are read after: the walk reads the
  // streak index alone, never the rows themselves.
  std::vector<std::pair<size_t, qint64>> firsts;
  QSet<QString> seenSeries;
  QSet<QString> seenGroups;
  // Returns true once per id and marks it as seen; a missing id is never a first.
  const auto firstOf = [](QSet<QString>& seen, const std::optional<QString>& id) {
    if (!id || seen.contains(*id)) return false;
    seen.insert(*id);
    return true;
  };
  // The condition is the streak index's word for word.
  const Status walked = db().forEachRow(
      QStringLiteral("SELECT rowid, \"recurrence_id\", \"streak_group_id\", \"start\", \"state\", "
                     "\"track_id\" FROM \"task_blocks\" INDEXED BY \"task_blocks_streak_members\" "
                     "WHERE \"deleted\" = 0 AND (\"recurrence_id\" IS NOT NULL OR "
                     "\"streak_group_id\" IS NOT NULL) ORDER BY \"start\", rowid"),
      {}, [&](const SqlStatement& row) {
        // The reference is used only within this callback, since a later emplace_back may move the
        // members. That is why `firsts` stores a place, not a pointer.
        SeriesMember& member = members.emplace_back(
            SeriesMember{optionalText(row, 1), optionalText(row, 2), QString(),
                         fromStoredSeconds(row.integer(3)), row.text(4), row.text(5)});
        // Both sets must be updated for every row, so this call stands outside the || below, which
        // could skip it. A row opening series A and group G marks both but is noted once; a later
        // row of G alone is then not taken as a first.
        const bool firstInSeries = firstOf(seenSeries, member.recurrenceId);
        if (firstOf(seenGroups, member.streakGroupId) || firstInSeries) {
          firsts.emplace_back(members.size() - 1, row.integer(0));
        }
        return Status::success();
      });
  if (!walked) return Outcome::failure(walked.error());
  // Every title in one read: a statement of its own per family would take the file's lock anew
  // for each.
  if (!firsts.empty()) {
    std::vector<qint64> rowids;
    QHash<qint64, size_t> placeOf;
    rowids.reserve(firsts.size());
    for (const auto& [place, rowid] : firsts) {
      // Each row is noted at most once, so the rowids are distinct and each maps to a single
      // place.
      rowids.push_back(rowid);
      placeOf.insert(rowid, place);
    }
    const Status titled = db().forEachRow(
        QStringLiteral("SELECT rowid, \"title\" FROM \"task_blocks\" WHERE rowid IN (SELECT "
                       "\"value\" FROM json_each(?))"),
        {rowidsAsJson(rowids)}, [&](const SqlStatement& row) {
          members[placeOf.value(row.integer(0))].title = row.text(1);
          return Status::success();
        });
    if (!titled) return Outcome::failure(titled.error());
  }
  return Outcome::success(std::move(members));
}

// One pass over the unsealed rows yields all four figures. `completed` counts every completed row,
// while the others also need the row to be scheduled and its title not to begin with the prefix.
Result<UnsealedTotals> TaskStatsQueries::getUnsealedTotals(const QStringList& excludedLanes,
                                                           const QString& uncountedTitlePrefix) {
  // The prefix must be the first bind: the SQL names it ?1 twice, and SQLite numbers the plain ?
  // marks of the lanes from ?2 on. With the prefix "Rest", the title "Rest day" is not counted,
  // but "rest day" is.
  SqlBinds binds{uncountedTitlePrefix};
  const QString lanes = lanesConditionOf(excludedLanes, binds);
  UnsealedTotals totals;
  // The prefix test compares the title's first characters with the prefix, case and all.
  const Status walked = db().forEachRow(
      QStringLiteral(
          "WITH \"counted\" AS (SELECT \"state\", \"start\", \"unscheduled\" = 0 AND "
          "substr(\"title\", 1, length(?1)) IS NOT ?1 AS \"counts\" FROM \"task_blocks\" WHERE "
          "\"deleted\" = 0 AND \"seal_code_hash\" IS NULL") +
          lanes +
          QStringLiteral(
              ") SELECT total(\"state\" = 'completed'), total(\"counts\" AND \"state\" = "
              "'completed'), total(\"counts\" AND \"state\" = 'missed'), min(CASE WHEN "
              "\"counts\" AND \"state\" IN ('completed', 'missed') THEN \"start\" END) FROM "
              "\"counted\""),
      binds, [&](const SqlStatement& row) {
        // SQLite's total() gives 0 over no rows where sum() would give null, so these three
        // columns can be read without a null check.
        totals.completed = static_cast<int>(row.integer(0));
        totals.countedDone = static_cast<int>(row.integer(1));
        totals.countedMissed = static_cast<int>(row.integer(2));
        // The CASE yields null for rows that do not count and min skips nulls, so the result is
        // null only when no row counted.
        if (!row.isNull(3)) totals.firstCounted = fromStoredSeconds(row.integer(3));
        return Status::success();
      });
  if (!walked) return Result<UnsealedTotals>::failure(walked.error());
  return Result<UnsealedTotals>::success(totals);
}

// Returns the stored segment text undecoded, one entry per task and in no set order.
Result<QStringList> TaskStatsQueries::getUnsealedWork(const QStringList& excludedLanes) {
  return workTextsWhere(db(), QStringLiteral(" AND \"seal_code_hash\" IS NULL"), excludedLanes);
}

Result<std::vector<TaskBlock>> TaskStatsQueries::getSealedCandidates(
    const QStringList& excludedLanes) {
  SqlBinds binds;
  const QString lanes = lanesConditionOf(excludedLanes, binds);
  return narrowTasks(
      db(),
      QStringLiteral("SELECT \"id\", \"title\", \"start\", \"state\", \"unscheduled\", "
                     "\"completed_segments_json\", \"history_json\", \"seal_code_hash\", "
                     "\"seal_delay_minutes\" FROM \"task_blocks\" WHERE \"deleted\" = 0 AND "
                     "\"seal_code_hash\" IS NOT NULL") +
          lanes + QStringLiteral(" ORDER BY \"start\", rowid"),
      binds, [](const SqlStatement& row, TaskBlock& task) {
        // The indexes follow the order of the SELECT list above, so a column added or moved there
        // must be matched here.
        task.id = row.text(0);
        task.title = row.text(1);
        task.start = fromStoredSeconds(row.integer(2));
        task.state = row.text(3);
        task.unscheduled = row.integer(4) != 0;
        task.completedSegmentsJson = row.text(5);
        task.historyJson = row.text(6);
        task.sealCodeHash = row.text(7);
        // A null delay leaves the field at its default instead of storing a number for it.
        if (!row.isNull(8)) task.sealDelayMinutes = row.integer(8);
      });
}

Result<std::vector<TaskBlock>> TaskStatsQueries::getTasksStartingIn(
    const QDateTime& from, const QDateTime& to, const QStringList& excludedLanes) {
  // The two instants come before the lanes because their marks stand first in the SQL. The end is
  // left out: with one day's midnight as `from` and the next as `to`, a task starting at the
  // second midnight falls in the next range, so adjoining ranges never share a task.
  SqlBinds binds{storedValue(from), storedValue(to)};
  const QString lanes = lanesConditionOf(excludedLanes, binds);
  return selectRowsWhere<TaskBlock>(
      db(),
      QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 0 AND \"start\" >= ? AND "
                     "\"start\" < ?") +
          lanes + QStringLiteral(" ORDER BY \"start\", rowid"),
      binds);
}

}  // namespace nolvex
