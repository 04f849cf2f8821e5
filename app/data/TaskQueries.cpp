/*
 * Builds the SQL for reading the tasks table, runs it through the AppDatabase that this object is
 * part of, and turns the rows into tasks, lane spans, texts or counts. Reads of a time range first
 * narrow by start, using the length of the longest live scheduled task, and then test the end, so
 * an index over starts can serve them. The watches hand such reads to the database as queries to
 * run again. A watch on a window also shares the ids of its last good read with a filter that
 * decides whether a change calls for another read. A failed statement comes back as the error of
 * the returned Result or Status.
 */
#include "data/TaskQueries.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "data/LiveTaskList.h"
#include "data/QuerySupport.h"
#include "data/records/ResultColumns.h"
#include "data/records/StoredValues.h"
#include "data/tables/BoardItems.h"

namespace nolvex {

namespace {

// Carries no space at either end, so the text put before it has to end in one.
const QString kByStart = QStringLiteral("ORDER BY \"start\"");
// Names the table both when a window watch is registered and when a notice is asked for its rows;
// the two have to agree or changes would go unmatched.
const QString kTaskTableName = QStringLiteral("task_blocks");

// The length of the longest live scheduled task, from the partial index over lengths (the
// condition must stay the index's condition word for word).
const QString kLongestLengthSql = QStringLiteral(
    "max(0, ifnull((SELECT max(\"end\" - \"start\") FROM \"task_blocks\" WHERE "
    "\"deleted\" = 0 AND \"unscheduled\" = 0), 0))");

// The columns a window's painting and gestures read; the history only where it dates a seal.
// "deleted" and "unscheduled" are left to their defaults: the window holds only rows where both
// are 0.
const QString kDrawnColumnsSql = QStringLiteral(
    "\"id\", \"title\", \"checklist_json\", \"color_value\", \"start\", \"end\", "
    "\"original_planned_seconds\", \"completed_segments_json\", \"state\", "
    "\"completion_ratio\", \"high_focus\", \"group_id\", \"track_id\", \"priority\", "
    "\"seal_code_hash\", \"seal_delay_minutes\", \"icon\", \"tags_json\", \"due_at\", "
    "CASE WHEN \"seal_code_hash\" IS NOT NULL AND \"state\" = 'completed' THEN "
    "\"history_json\" ELSE '[]' END AS \"history_json\"");

// The live scheduled rows meeting a window given by three binds (from, to, from), by start.
QString meetingClause() {
  // The three marks are filled in the order they stand: the one inside startReachesSql, then the
  // latest start, then the earliest end. With a window of 1000 to 2000 and a longest task of 300,
  // rows starting from 700 to 2000 are visited; a task from 750 to 900 is among them and is
  // dropped by the test on its end.
  return QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 0 AND ") +
         TaskQueries::startReachesSql() + QStringLiteral(" AND \"start\" <= ? AND \"end\" >= ? ") +
         kByStart;
}

// The two window reads, written once: every row, and only the drawn columns.
const QString& wholeRowsMeetingSql() {
  // Built on the first call and kept, which also puts it after the setup of the constants above
  // that it is joined from.
  static const QString sql = selectFromSql(TaskBlock::table()) + QLatin1Char(' ') + meetingClause();
  return sql;
}
const QString& drawnRowsMeetingSql() {
  // Leaves out columns of the table, so its rows have to be read with the narrow flag of
  // readWindow.
  static const QString sql = QStringLiteral("SELECT ") + kDrawnColumnsSql +
                             QStringLiteral(" FROM \"task_blocks\" ") + meetingClause();
  return sql;
}

// The rows of a window read. They are read into a vector kept on the thread, whose room stays
// from one read to the next, and then moved once into a result of their exact number: a vector
// grown row by row would move each kilobyte-sized row again at every growth. Narrow rows keep
// their fields' defaults where the result leaves a column out.
Result<TaskBlocks> readWindow(AppDatabase& db, const QString& sql, qint64 fromSecs, qint64 toSecs,
                              bool narrow) {
  // Room for more rows than a long window holds is given back after the read.
  constexpr size_t kKeptRoom = 1024;
  // One vector serves every window read on the thread, so the row callback must not start another
  // window read: that would clear the rows gathered so far.
  thread_local TaskBlocks reading;
  reading.clear();
  // Column positions are looked up once, on the first row, and reused for the rest. A window
  // without rows never looks them up.
  std::optional<ColumnIndexes> indexes;
  const Status walked =
      db.forEachRow(sql, {fromSecs, toSecs, fromSecs}, [&](const SqlStatement& row) {
        if (!indexes) {
          if (narrow) {
            // Takes the columns the result has and accepts that others are missing.
            indexes = resolvePresentColumns(TaskBlock::table(), row);
          } else {
            // A whole row needs its columns found; a failure here ends the walk and becomes the
            // error of the read.
            auto resolved = resolveColumns(TaskBlock::table(), row);
            if (!resolved) return Status::failure(resolved.error());
            indexes = std::move(resolved).value();
          }
        }
        // The row is decoded in place in the kept vector. If decoding fails, the half-filled row
        // stays there until the clear below and is never handed out.
        return TaskBlock::readInto(row, *indexes, reading.emplace_back());
      });
  TaskBlocks rows;
  // Rows gathered before a failure are not moved over, so a caller gets a full window or an error,
  // never a part of one.
  if (walked) {
    rows.reserve(reading.size());
    std::move(reading.begin(), reading.end(), std::back_inserter(rows));
  }
  // Drops the moved-from rows, or the partial ones of a failed read, so that no task data waits on
  // the thread until the next read.
  reading.clear();
  // clear() keeps the room, so only a swap with an empty vector gives it back. After 1500 rows the
  // room is above 1024 and is freed; after 200 rows in a new vector it stays for the next read.
  // This runs before the error return so that failed reads are trimmed too.
  if (reading.capacity() > kKeptRoom) TaskBlocks().swap(reading);
  if (!walked) return Result<TaskBlocks>::failure(walked.error());
  return Result<TaskBlocks>::success(std::move(rows));
}

// By start, ties in stored order: the order getAllBlocks gives, for reads that pick from it.
const QString kByStartInStoredOrder = QStringLiteral("ORDER BY \"start\", rowid");

// Live rows whose column equals the value, by start.
Result<TaskBlocks> liveRowsWith(AppDatabase& db, const char* column, const QString& value) {
  // A column name cannot be bound, so it is quoted into the text, while the value is bound. Tray
  // rows are included, as only the trash is filtered out.
  return selectRowsWhere<TaskBlock>(db,
                                    QStringLiteral("WHERE \"deleted\" = 0 AND ") +
                                        quoteIdentifier(column) + QStringLiteral(" = ? ") +
                                        kByStart,
                                    {value});
}

// The texts of the first result column, nulls left out.
Result<QStringList> textColumn(AppDatabase& db, const QString& sql) {
  QStringList texts;
  const Status walked = db.forEachRow(sql, {}, [&](const SqlStatement& row) {
    // The list can be shorter than the result, so a position in it does not tell the row number.
    if (!row.isNull(0)) texts << row.text(0);
    return Status::success();
  });
  if (!walked) return Result<QStringList>::failure(walked.error());
  return Result<QStringList>::success(std::move(texts));
}

// Whether a change notice can alter a window's rows: a written row was shown, or now meets the
// window; a row that is gone, or rows not named, may have been shown.
bool windowConcerned(AppDatabase& db, const CommittedChanges& changes, qint64 fromSecs,
                     qint64 toSecs, const QSet<QString>& shown) {
  const std::optional<QSet<qint64>> rows = changes.rowsOf(kTaskTableName);
  // Looking at each of many rows costs more than reading the window again.
  constexpr qsizetype kRowsWorthLookingAt = 128;
  // No value means the notice does not name its rows, and then the window has to be read again.
  // 128 named rows are still looked at one by one; 129 are not. An empty set falls through to
  // false.
  if (!rows || rows->size() > kRowsWorthLookingAt) return true;
  for (const qint64 rowid : *rows) {
    // Stays false when the row no longer exists, since the callback is then not called.
    bool found = false;
    bool concerned = false;
    const Status read = db.forEachRow(
        QStringLiteral("SELECT \"id\", \"start\", \"end\", \"deleted\", \"unscheduled\" "
                       "FROM \"task_blocks\" WHERE rowid = ?"),
        {rowid}, [&](const SqlStatement& row) {
          found = true;
          // The shown ids catch a task that has left the window, the times one that has entered
          // it. For a window of 1000 to 2000, a shown task moved to 5000 concerns it, while an
          // unseen one moved from 5000 to 6000 does not. The tests on times and flags repeat those
          // of meetingClause, bounds included, and have to change with them.
          concerned = shown.contains(row.text(0)) ||
                      (row.integer(3) == 0 && row.integer(4) == 0 && row.integer(1) <= toSecs &&
                       row.integer(2) >= fromSecs);
          return Status::success();
        });
    // When the row cannot be read the answer is also yes: a needless read costs little, a missed
    // one would leave the window out of date.
    if (!read || !found || concerned) return true;
  }
  return false;
}

// The live scheduled tasks meeting the condition, by start, with only what placement reads.
QString scheduledSpansSql(const QString& condition) {
  // The condition follows an AND, so it must not be empty. The order of the four columns is the
  // one spanOf reads them by.
  return QStringLiteral(
             "SELECT \"id\", \"track_id\", \"start\", \"end\" FROM \"task_blocks\" "
             "WHERE \"deleted\" = 0 AND \"unscheduled\" = 0 AND ") +
         condition + QLatin1Char(' ') + kByStart;
}

LaneSpan spanOf(const SqlStatement& row) {
  // Stored seconds become milliseconds here: a start of 90 gives 90000. Code comparing spans with
  // stored values has to mind the unit.
  return LaneSpan{row.text(0), row.text(1), row.integer(2) * 1000, row.integer(3) * 1000};
}

Result<LaneSpans> scheduledSpansWhere(AppDatabase& db, const QString& condition,
                                      const SqlBinds& binds) {
  LaneSpans spans;
  const Status walked =
      db.forEachRow(scheduledSpansSql(condition), binds, [&](const SqlStatement& row) {
        spans.push_back(spanOf(row));
        return Status::success();
      });
  if (!walked) return Result<LaneSpans>::failure(walked.error());
  return Result<LaneSpans>::success(std::move(spans));
}

}  // namespace

AppDatabase& TaskQueries::db() {
  // The cast is not checked at run time. It holds because the protected constructor allows no
  // TaskQueries on its own, only as the base of another class, which has to be AppDatabase.
  return static_cast<AppDatabase&>(*this);
}

Result<std::optional<TaskBlock>> TaskQueries::getBlock(const QString& id) {
  return selectRowById<TaskBlock>(db(), id);
}

QString TaskQueries::startReachesSql() {
  // Holds exactly one question mark, and it comes before those of conditions added after it, so
  // its instant is bound first. countTasksMeetingDay replaces that mark with a numbered one, so a
  // second mark here would break it. With a longest task of 7200 and 10000 bound, the condition is
  // start >= 2800.
  return QStringLiteral("\"start\" >= ? - ") + kLongestLengthSql;
}

Result<qint64> TaskQueries::longestScheduledSeconds() {
  // The expression turns a missing maximum and a negative one into 0, so the value read is a
  // number even when the table is empty.
  const auto longest = db().selectValue(QStringLiteral("SELECT ") + kLongestLengthSql);
  if (!longest) return Result<qint64>::failure(longest.error());
  return Result<qint64>::success(longest->toInteger());
}

Result<TaskBlocks> TaskQueries::getAllBlocks() {
  return selectRowsWhere<TaskBlock>(db(), QStringLiteral("WHERE \"deleted\" = 0 ") + kByStart);
}

Status TaskQueries::forEachLiveRun(size_t runRows,
                                   const std::function<bool(TaskBlocks&&)>& take) {
  // The text of getAllBlocks, so that both give one order, ties included.
  static const QString sql = selectFromSql(TaskBlock::table()) +
                             QStringLiteral(" WHERE \"deleted\" = 0 ") + kByStart;
  // A run size of 0 is taken as 1.
  runRows = std::max<size_t>(runRows, 1);
  TaskBlocks run;
  run.reserve(runRows);
  std::optional<ColumnIndexes> indexes;
  bool stopped = false;
  // Hands the gathered rows to take and records whether it wants more; used for full runs during
  // the walk and for the rest after it.
  const auto handOn = [&] {
    // The exchange leaves run empty before take is called, and take owns the rows. Their room goes
    // with them, which is why the next line reserves it anew.
    stopped = !take(std::exchange(run, {}));
    run.reserve(runRows);
    return !stopped;
  };
  const Status walked = db().forEachRow(sql, {}, [&](const SqlStatement& row) {
    if (!indexes) {
      auto resolved = resolveColumns(TaskBlock::table(), row);
      if (!resolved) return Status::failure(resolved.error());
      indexes = std::move(resolved).value();
    }
    if (Status read = TaskBlock::readInto(row, *indexes, run.emplace_back()); !read) return read;
    // Hands on as soon as the run is full. With runs of 100 and 250 live rows, take gets 100 and
    // 100 here and the last 50 after the walk.
    if (run.size() < runRows || handOn()) return Status::success();
    // A failure is how the callback ends the walk early. Its text does not reach the caller,
    // because stopped is tested before the walk's status.
    return Status::failure(QStringLiteral("stopped"));
  });
  // Has to come before the test of walked, which would report a stop asked for by take as an
  // error.
  if (stopped) return Status::success();
  // On a real error the rows of the unfinished run are dropped, though take may already have
  // received earlier runs.
  if (!walked) return walked;
  // The last run may be shorter, and its answer no longer matters. 200 rows in runs of 100 leave
  // nothing here, so take is never given an empty run, and is not called at all without live rows.
  if (!run.empty()) handOn();
  return Status::success();
}

Result<bool> TaskQueries::isLiveBlock(const QString& id) {
  // EXISTS gives one row with 0 or 1, so an unknown id and a task in the trash both read as false
  // rather than as an error.
  const auto live = db().selectValue(
      QStringLiteral(
          "SELECT EXISTS (SELECT 1 FROM \"task_blocks\" WHERE \"id\" = ? AND \"deleted\" = 0)"),
      {id});
  if (!live) return Result<bool>::failure(live.error());
  return Result<bool>::success(live->toInteger() != 0);
}

Result<qint64> TaskQueries::countLiveBlocks() {
  const auto count =
      db().selectValue(QStringLiteral("SELECT count(*) FROM \"task_blocks\" WHERE \"deleted\" = 0"));
  if (!count) return Result<qint64>::failure(count.error());
  return Result<qint64>::success(count->toInteger());
}

Result<bool> TaskQueries::hasLiveBlocks() {
  // EXISTS can stop at the first live row, where a count would have to visit them all.
  const auto any = db().selectValue(
      QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"task_blocks\" WHERE \"deleted\" = 0)"));
  if (!any) return Result<bool>::failure(any.error());
  return Result<bool>::success(any->toInteger() != 0);
}

Result<TaskBlocks> TaskQueries::getBlocksMeeting(qint64 fromSecs, qint64 toSecs) {
  // The flag has to fit the SQL: false requires every column of the table to be in the result.
  return readWindow(db(), wholeRowsMeetingSql(), fromSecs, toSecs, false);
}

Result<TaskBlocks> TaskQueries::getDrawnBlocksMeeting(qint64 fromSecs, qint64 toSecs) {
  // True goes with the narrow SQL; with false, the left-out columns would have to be resolved as
  // well.
  return readWindow(db(), drawnRowsMeetingSql(), fromSecs, toSecs, true);
}

Status TaskQueries::walkScheduledSpansEndingAfter(
    const QDateTime& time, const std::function<bool(const LaneSpan&)>& keepGoing) {
  // Steps the statement itself instead of using forEachRow, so that a false from keepGoing can end
  // the walk as a plain success. Rows are read one at a time, and those after the stop are never
  // fetched.
  auto prepared =
      db().prepare(scheduledSpansSql(startReachesSql() + QStringLiteral(" AND \"end\" > ?")));
  if (!prepared) return Status::failure(prepared.error());
  SqlStatement statement = std::move(prepared).value();
  // The time is bound twice, first for the earliest start worth visiting and then for the end. A
  // task ending exactly at the time is left out, as the end has to be later.
  if (Status bound = statement.bind({storedValue(time), storedValue(time)}); !bound) return bound;
  for (;;) {
    const auto stepped = statement.step();
    if (!stepped) return Status::failure(stepped.error());
    // The order of the two tests matters: once step reports no further row there is nothing for
    // spanOf to read, and keepGoing is not called.
    if (!stepped.value() || !keepGoing(spanOf(statement))) return Status::success();
  }
}

Result<LaneSpans> TaskQueries::getAllScheduledSpans() {
  // The constant 1 is a condition that holds for every row and fills the place after the AND; it
  // has no marks, so nothing is bound.
  return scheduledSpansWhere(db(), QStringLiteral("1"), {});
}

Result<LaneSpans> TaskQueries::getScheduledSpansOverlapping(const QDateTime& from,
                                                            const QDateTime& to) {
  // Both comparisons are strict, so neighbours do not count as overlapping: for 1000 to 2000,
  // tasks at 400 to 1000 and 2000 to 2500 are out, one at 999 to 1001 is in. Provided storedValue
  // drops fractions of a second, the added 999 ms round the end up: an end of 10:00:00.500 becomes
  // 10:00:01 and still meets a task starting at 10:00:00, while a whole second stays as it is.
  return scheduledSpansWhere(
      db(), startReachesSql() + QStringLiteral(" AND \"start\" < ? AND \"end\" > ?"),
      {storedValue(from), storedValue(to.addMSecs(999)), storedValue(from)});
}

Result<TaskBlocks> TaskQueries::getScheduledOnLaneFrom(const QString& trackId,
                                                       const QDateTime& from) {
  // Tests the start alone, so a task that began earlier and is still running at the instant is not
  // returned.
  return selectRowsWhere<TaskBlock>(
      db(),
      QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 0 AND \"track_id\" = ? AND "
                     "\"start\" >= ? ") +
          kByStart,
      {trackId, storedValue(from)});
}

Result<TaskBlocks> TaskQueries::getDeletedBlocks() {
  // There is no test of unscheduled, so tray tasks in the trash are listed along with timeline
  // ones.
  return selectRowsWhere<TaskBlock>(
      db(), QStringLiteral("WHERE \"deleted\" = 1 ORDER BY \"updated_at\" DESC"));
}

Result<TaskBlocks> TaskQueries::getStreakGroupInstances(const QString& streakGroupId) {
  return liveRowsWith(db(), "streak_group_id", streakGroupId);
}

Result<TaskBlocks> TaskQueries::getRecurrenceInstances(const QString& recurrenceId) {
  return liveRowsWith(db(), "recurrence_id", recurrenceId);
}

Result<TaskBlocks> TaskQueries::getSegmentsOf(const QString& rootTaskId) {
  // Matches only the root_task_id column: the root task itself is returned only if its own column
  // holds that id.
  return liveRowsWith(db(), "root_task_id", rootTaskId);
}

Result<TaskBlocks> TaskQueries::getChildrenOf(const QString& parentId) {
  return selectRowsWhere<TaskBlock>(
      db(), QStringLiteral("WHERE \"deleted\" = 0 AND \"parent_id\" = ? ") + kByStartInStoredOrder,
      {parentId});
}

Result<TaskBlocks> TaskQueries::getGroupMembers(const QString& groupId) {
  return selectRowsWhere<TaskBlock>(
      db(), QStringLiteral("WHERE \"deleted\" = 0 AND \"group_id\" = ? ") + kByStartInStoredOrder,
      {groupId});
}

Result<TaskBlocks> TaskQueries::getMissedOrCancelled() {
  return selectRowsWhere<TaskBlock>(
      db(), QStringLiteral("WHERE \"deleted\" = 0 AND \"state\" IN ('missed', 'cancelled') ") +
                kByStartInStoredOrder);
}

Result<QStringList> TaskQueries::getLiveTitlesHolding(const QString& words) {
  QString pattern = words;
  // Makes the wildcards of LIKE plain characters. The backslash has to be doubled first, or the
  // ones added for % and _ would be doubled too. 50%_a becomes 50\%\_a. Empty words leave the
  // pattern %%, which matches every title.
  pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('%'), QStringLiteral("\\%"))
      .replace(QLatin1Char('_'), QStringLiteral("\\_"));
  QStringList titles;
  const Status walked = db().forEachRow(
      QStringLiteral("SELECT \"title\" FROM \"task_blocks\" WHERE \"deleted\" = 0 AND "
                     "\"title\" LIKE ? ESCAPE '\\'"),
      {QLatin1Char('%') + pattern + QLatin1Char('%')}, [&](const SqlStatement& row) {
        titles << row.text(0);
        return Status::success();
      });
  if (!walked) return Result<QStringList>::failure(walked.error());
  return Result<QStringList>::success(std::move(titles));
}

Result<TaskBlocks> TaskQueries::getLiveBlocksWhoseTextsHold(const QString& text) {
  // One bound text serves all three searches through ?1. instr knows no wildcards and respects
  // case, so nothing is escaped here, unlike in getLiveTitlesHolding.
  return selectRowsWhere<TaskBlock>(
      db(),
      QStringLiteral("WHERE \"deleted\" = 0 AND (instr(\"description\", ?1) > 0 OR "
                     "instr(\"page_blocks_json\", ?1) > 0 OR "
                     "instr(\"additional_pages_json\", ?1) > 0) ") +
          kByStartInStoredOrder,
      {text});
}

// The kinds are searched for as quoted words in the raw JSON, so a page using such a word for
// something else can match too. Both an empty text and an empty array count as no attachments. In
// the C++ text, each run of three backslashes and a quote reaches SQL as one backslash and a
// quote.
Result<TaskBlocks> TaskQueries::getLiveBlocksThatMayHoldFiles() {
  // Extra pages keep their blocks as JSON text inside JSON, so a kind's quotes are escaped there.
  return selectRowsWhere<TaskBlock>(
      db(),
      QStringLiteral("WHERE \"deleted\" = 0 AND ("
                     "\"attachments_json\" NOT IN ('', '[]') OR "
                     "\"voice_note_path\" IS NOT NULL OR "
                     "instr(\"page_blocks_json\", '\"file\"') > 0 OR "
                     "instr(\"page_blocks_json\", '\"voiceClip\"') > 0 OR "
                     "instr(\"additional_pages_json\", '\\\"file\\\"') > 0 OR "
                     "instr(\"additional_pages_json\", '\\\"voiceClip\\\"') > 0) ") +
          kByStart,
      {});
}

Result<QStringList> TaskQueries::getLiveTagLists() {
  return textColumn(
      db(), QStringLiteral("SELECT \"tags_json\" FROM \"task_blocks\" WHERE \"deleted\" = 0"));
}

Result<QStringList> TaskQueries::getLivePropertyLists() {
  return textColumn(db(), QStringLiteral("SELECT \"properties_json\" FROM \"task_blocks\" "
                                         "WHERE \"deleted\" = 0"));
}

Result<std::vector<QDateTime>> TaskQueries::getCompletedStarts() {
  std::vector<QDateTime> starts;
  // Has no test of unscheduled, so completed tray tasks add their start as well, and tasks sharing
  // a start each add one.
  const Status walked = db().forEachRow(
      QStringLiteral("SELECT \"start\" FROM \"task_blocks\" WHERE \"deleted\" = 0 AND "
                     "\"state\" = 'completed' ORDER BY \"start\""),
      {}, [&](const SqlStatement& row) {
        starts.push_back(fromStoredSeconds(row.integer(0)));
        return Status::success();
      });
  if (!walked) return Result<std::vector<QDateTime>>::failure(walked.error());
  return Result<std::vector<QDateTime>>::success(std::move(starts));
}

Result<TaskBlocks> TaskQueries::getBlocksFromSource(const QString& source) {
  return selectRowsWhere<TaskBlock>(
      db(), QStringLiteral("WHERE \"deleted\" = 0 AND \"external_source\" = ?"), {source});
}

Result<int> TaskQueries::countBlocksInTrack(const QString& trackId) {
  const auto count = db().selectValue(
      QStringLiteral("SELECT count(*) FROM \"task_blocks\" WHERE \"deleted\" = 0 AND "
                     "\"track_id\" = ?"),
      {trackId});
  if (!count) return Result<int>::failure(count.error());
  return Result<int>::success(static_cast<int>(count->toInteger()));
}

Status TaskQueries::upsertBlock(const TaskBlocksCompanion& row) {
  return db().upsert(row);
}

Result<int> TaskQueries::hardDeleteBlock(const QString& id) {
  // Matches on the id alone, so a live row is removed just as one in the trash is.
  return deleteRowsWhere(db(), TaskBlock::table(), "id", id);
}

DatabaseWatch TaskQueries::watchBlock(const QString& id,
                                      WatchReceiver<std::optional<TaskBlock>> receiver) {
  // The id is captured by value because the query runs again after this call has returned. The
  // object is captured as a bare pointer, so it has to outlive the watch.
  return watchTable<std::optional<TaskBlock>>(
      db(), TaskBlock::table(), [this, id] { return getBlock(id); }, std::move(receiver));
}

DatabaseWatch TaskQueries::watchAll(WatchReceiver<SharedTaskList> receiver) {
  return watchLiveTasks(db(), std::move(receiver));
}

DatabaseWatch TaskQueries::watchHasLiveBlocks(WatchReceiver<bool> receiver) {
  return watchTable<bool>(
      db(), TaskBlock::table(), [this] { return hasLiveBlocks(); }, std::move(receiver));
}

DatabaseWatch TaskQueries::watchTaskChanges(WatchReceiver<quint64> receiver) {
  // The count belongs to one watch and is shared by copies of its query. The first run gives 0,
  // the next 1, and no SQL is run for it.
  auto count = std::make_shared<quint64>(0);
  return watchTable<quint64>(
      db(), TaskBlock::table(), [count] { return Result<quint64>::success((*count)++); },
      std::move(receiver));
}

DatabaseWatch TaskQueries::watchBlocksInRange(const QDateTime& from, const QDateTime& to,
                                              WatchReceiver<TaskBlocks> receiver) {
  return watchBlocksMeeting(storedValue(from).toInteger(), storedValue(to).toInteger(),
                            std::move(receiver));
}

DatabaseWatch TaskQueries::watchBlocksMeeting(qint64 fromSecs, qint64 toSecs,
                                              WatchReceiver<TaskBlocks> receiver) {
  // The same bounds go to the change filter and to the query; if they differed, the filter would
  // skip changes that the query would show.
  return watchWindow(
      fromSecs, toSecs, [this, fromSecs, toSecs] { return getBlocksMeeting(fromSecs, toSecs); },
      std::move(receiver));
}

DatabaseWatch TaskQueries::watchDrawnBlocksMeeting(qint64 fromSecs, qint64 toSecs,
                                                   WatchReceiver<TaskBlocks> receiver) {
  return watchWindow(
      fromSecs, toSecs,
      [this, fromSecs, toSecs] { return getDrawnBlocksMeeting(fromSecs, toSecs); },
      std::move(receiver));
}

DatabaseWatch TaskQueries::watchWindow(qint64 fromSecs, qint64 toSecs,
                                       std::function<Result<TaskBlocks>()> query,
                                       WatchReceiver<TaskBlocks> receiver) {
  // Shared by the query, which fills it, and the change filter, which reads it; both outlive this
  // call. It is empty until the first good read.
  auto shown = std::make_shared<QSet<QString>>();
  return db().watch<TaskBlocks>(
      {kTaskTableName},
      [query = std::move(query), shown] {
        auto rows = query();
        if (rows) {
          // Replaced only after a good read. A failed one keeps the earlier ids, so a change to a
          // task that was last shown still leads to a new read.
          shown->clear();
          for (const TaskBlock& row : *rows) shown->insert(row.id);
        }
        return rows;
      },
      std::move(receiver),
      [this, fromSecs, toSecs, shown](const CommittedChanges& changes) {
        // Looks the changed rows up as they now stand, using the ids of the last good read; false
        // means the change leaves the window as it was.
        return windowConcerned(db(), changes, fromSecs, toSecs, *shown);
      });
}

DatabaseWatch TaskQueries::watchUnscheduled(WatchReceiver<TaskBlocks> receiver) {
  return watchTable<TaskBlocks>(
      db(), TaskBlock::table(),
      [this] {
        return selectRowsWhere<TaskBlock>(
            db(), QStringLiteral("WHERE \"deleted\" = 0 AND \"unscheduled\" = 1 "
                                 "ORDER BY \"created_at\""));
      },
      std::move(receiver));
}

DatabaseWatch TaskQueries::watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver) {
  return watchTable<TaskBlocks>(
      db(), TaskBlock::table(), [this] { return getDeletedBlocks(); }, std::move(receiver));
}

DatabaseWatch TaskQueries::watchImportedSources(WatchReceiver<QStringList> receiver) {
  return watchTable<QStringList>(
      db(), TaskBlock::table(),
      [this] {
        return textColumn(db(), QStringLiteral("SELECT \"external_source\" FROM \"task_blocks\" "
                                               "WHERE \"deleted\" = 0 AND \"external_source\" IS "
                                               "NOT NULL"));
      },
      std::move(receiver));
}

DatabaseWatch TaskQueries::watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver) {
  return watchTable<QSet<QString>>(
      db(), BoardItem::table(),
      [this]() -> Result<QSet<QString>> {
        // Reads the cards alone, without joining the tasks, so the id of a task in the trash stays
        // in the set as long as a card names it.
        const auto ids = textColumn(db(), QStringLiteral("SELECT \"block_id\" FROM "
                                                         "\"board_items\" WHERE \"block_id\" IS "
                                                         "NOT NULL"));
        if (!ids) return Result<QSet<QString>>::failure(ids.error());
        // The set folds repeated ids: cards of tasks a, a and b give a and b.
        return Result<QSet<QString>>::success(QSet<QString>(ids->begin(), ids->end()));
      },
      std::move(receiver));
}

}  // namespace nolvex
