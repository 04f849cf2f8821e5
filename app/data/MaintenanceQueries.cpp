/*
 * Builds and runs the SQL that picks out the task_blocks rows a maintenance pass may have to act
 * on, and writes back an automatic state change. The whole-row reads hand their conditions to
 * liveTasksWhere, which adds the deleted filter and the order. The walk for due tasks goes slice
 * by slice instead: the cursor returned with one slice is passed in to get the next. The tally is
 * counted in SQL, so it loads no task.
 */
#include "data/MaintenanceQueries.h"

#include "data/QuerySupport.h"
#include "data/records/ResultColumns.h"
#include "data/records/StoredValues.h"

namespace nolvex {

namespace {

// The live tasks meeting the condition, by start.
Result<TaskBlocks> liveTasksWhere(AppDatabase& db, const QString& condition,
                                  const SqlBinds& binds = {}) {
  // The condition is joined on with AND, which binds tighter than OR, so a condition with a
  // top-level OR must bring its own parentheses or deleted rows would get through.
  return selectRowsWhere<TaskBlock>(
      db, QStringLiteral("WHERE \"deleted\" = 0 AND ") + condition +
              QStringLiteral(" ORDER BY \"start\""),
      binds);
}

}  // namespace

AppDatabase& MaintenanceQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<TaskSlice> MaintenanceQueries::getTasksDueForStateChange(
    const QDateTime& at, const std::optional<StartCursor>& after, int most) {
  using Outcome = Result<TaskSlice>;
  // Read through the index of open tasks (its condition word for word), which orders them by
  // start and rowid: a slice reads no row before its cursor. Named, as the timeline's index on
  // the same start would serve the order too but step through every finished task first.
  static const QString from =
      QStringLiteral(
          "SELECT \"id\", \"title\", \"start\", \"end\", \"state\", \"priority\", \"never_expires\", "
          "\"unscheduled\", \"history_json\", \"start\", rowid FROM \"task_blocks\" INDEXED BY \"task_blocks_open\" WHERE \"deleted\" = 0 AND \"unscheduled\" = 0 "
          "AND \"state\" NOT IN ('completed', 'missed', 'partial', 'cancelled') AND (\"start\" <= "
          "?1 OR \"end\" < \"start\")");
  static const QString first = from + QStringLiteral(" ORDER BY \"start\", rowid LIMIT ?2");
  // Goes on strictly after the cursor: from start 100 and rowid 7, the rows (100, 8) and (101, 2)
  // follow, while (100, 7) is not returned again.
  static const QString later =
      from + QStringLiteral(
                 " AND \"start\" >= ?3 AND (\"start\" > ?3 OR rowid > ?4) ORDER BY \"start\", "
                 "rowid LIMIT ?2");
  // The number of values must match the statement's parameters: two for the first slice, four once
  // the cursor is added.
  SqlBinds binds{storedValue(at), qint64(most)};
  if (after) binds.insert(binds.end(), {after->start, after->rowid});
  TaskSlice slice;
  std::optional<ColumnIndexes> indexes;
  StartCursor last;
  const Status walked =
      db().forEachRow(after ? later : first, binds, [&](const SqlStatement& row) {
        if (!indexes) indexes = resolvePresentColumns(TaskBlock::table(), row);
        // The cursor's start and rowid are the last two columns selected, 9 and 10 of 11 counting
        // from zero; a column added after them would break the cursor.
        const int cursorColumn = row.columnCount() - 2;
        last = {row.value(cursorColumn), row.integer(cursorColumn + 1)};
        return TaskBlock::readInto(row, *indexes, slice.tasks.emplace_back());
      });
  if (!walked) return Outcome::failure(walked.error());
  // A full slice gets a cursor, so when the last task exactly fills it, one more call returns an
  // empty slice with no cursor.
  if (qsizetype(slice.tasks.size()) >= most) slice.next = std::move(last);
  return Outcome::success(std::move(slice));
}

Status MaintenanceQueries::writeAutoState(const TaskBlock& changed) {
  // Only the columns set here are written. The count of changed rows is dropped, so an id without
  // a row still reports success.
  TaskBlocksCompanion columns;
  columns.state = changed.state;
  columns.historyJson = changed.historyJson;
  columns.updatedAt = changed.updatedAt;
  auto written = updateRowById(db(), changed.id, columns);
  if (!written) return Status::failure(written.error());
  return Status::success();
}

Result<TaskBlocks> MaintenanceQueries::getCompletedTasksWithFiles() {
  return liveTasksWhere(db(), QStringLiteral("\"state\" = 'completed' AND (\"attachments_json\" "
                                             "!= '[]' OR \"voice_note_path\" IS NOT NULL)"));
}

Result<TaskBlocks> MaintenanceQueries::getTrimCandidates(const QDateTime& cutOff) {
  return liveTasksWhere(
      db(),
      QStringLiteral(
          "\"never_expires\" = 0 AND \"trimmed_at\" IS NULL AND \"state\" IN ('completed', "
          "'missed', 'cancelled') AND \"end\" <= ? AND (\"description\" != '' OR "
          "\"checklist_json\" != '[]' OR \"canvas_strokes_json\" IS NOT NULL OR "
          "\"additional_pages_json\" IS NOT NULL OR \"attachments_json\" != '[]' OR "
          "\"voice_note_path\" IS NOT NULL)"),
      {storedValue(cutOff)});
}

Result<TaskBlocks> MaintenanceQueries::getScheduledStartingWithin(const QDateTime& from,
                                                                  const QDateTime& to) {
  return liveTasksWhere(
      db(), QStringLiteral("\"unscheduled\" = 0 AND \"start\" >= ? AND \"start\" <= ?"),
      {storedValue(from), storedValue(to)});
}

Result<OpenTaskTally> MaintenanceQueries::tallyOpenTasks(const QDateTime& dayStart,
                                                         const QDateTime& dayEnd) {
  using Outcome = Result<OpenTaskTally>;
  OpenTaskTally tally;
  // Each comparison yields 0 or 1, so total counts the matches and max tells whether there is one.
  // Without rows max gives NULL, hence ifnull, while total gives 0. Missed and partial tasks count
  // as open here.
  const Status read = db().forEachRow(
      QStringLiteral(
          "SELECT total(\"unscheduled\" = 0 AND \"state\" NOT IN ('completed', 'cancelled')), "
          "ifnull(max(\"unscheduled\" = 0 AND \"state\" NOT IN ('completed', 'cancelled') AND "
          "\"start\" >= ? AND \"start\" < ?), 0), ifnull(max(\"state\" = 'active'), 0) "
          "FROM \"task_blocks\" WHERE \"deleted\" = 0"),
      {storedValue(dayStart), storedValue(dayEnd)}, [&](const SqlStatement& row) {
        tally.open = static_cast<int>(row.value(0).toInteger());
        tally.openInDay = row.integer(1) != 0;
        tally.anyActive = row.integer(2) != 0;
        return Status::success();
      });
  if (!read) return Outcome::failure(read.error());
  return Outcome::success(tally);
}

}  // namespace nolvex
