#pragma once
// The reads, live queries and writes over task_blocks, as members of AppDatabase: filters and
// orders only, no planner logic. "Live" below means not in the trash (deleted = 0).

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class AppDatabase;
class SharedTaskList;

using TaskBlocks = std::vector<TaskBlock>;

// The lane and instants of a scheduled task: all that placing another task next to it needs,
// read without decoding the whole row.
struct LaneSpan {
  QString id;
  QString trackId;
  qint64 startMs = 0;
  qint64 endMs = 0;
};
using LaneSpans = std::vector<LaneSpan>;

class TaskQueries {
 public:
  // The condition "start is late enough for the task to reach the instant bound to its one '?'"
  // (in stored seconds): no live scheduled task is longer than the longest one stored, so none
  // starting earlier than that length before the instant can reach it. The length is read from
  // an index over each row's length, which every write, undo, import and delete keeps current.
  static QString startReachesSql();

  // The longest length (end - start, in seconds) among the live scheduled tasks; 0 without any.
  Result<qint64> longestScheduledSeconds();
  // The row with that id, live or deleted.
  Result<std::optional<TaskBlock>> getBlock(const QString& id);
  // Every live row, by start.
  Result<TaskBlocks> getAllBlocks();
  // The same rows in the same order, handed on in runs of at most runRows as they are read, so
  // that a whole history is never held at once; false from take ends the read early.
  Status forEachLiveRun(size_t runRows, const std::function<bool(TaskBlocks&&)>& take);
  // Whether the id names a live row.
  Result<bool> isLiveBlock(const QString& id);
  // Whether any live row exists.
  Result<bool> hasLiveBlocks();
  // How many live rows there are.
  Result<qint64> countLiveBlocks();
  // Live scheduled rows meeting [fromSecs, toSecs] in stored seconds: start <= toSecs and
  // end >= fromSecs, by start.
  Result<TaskBlocks> getBlocksMeeting(qint64 fromSecs, qint64 toSecs);
  // getBlocksMeeting, narrow: only the columns a window's painting and gestures read (id, title,
  // colour, times, lane, state, progress, priority, tags, icon, checklist, group, due date and
  // seal; the history only of a sealed completed task, which dates its seal). Every other field
  // keeps its default, so these rows are for showing, never for writing back.
  Result<TaskBlocks> getDrawnBlocksMeeting(qint64 fromSecs, qint64 toSecs);
  // Walks the live scheduled tasks ending after that time, by start (all that can stand in the
  // way of a range starting then), until `keepGoing` answers false.
  Status walkScheduledSpansEndingAfter(const QDateTime& time,
                                       const std::function<bool(const LaneSpan&)>& keepGoing);
  // Every live scheduled task, by start.
  Result<LaneSpans> getAllScheduledSpans();
  // The live scheduled tasks overlapping [from, to) strictly, by start.
  Result<LaneSpans> getScheduledSpansOverlapping(const QDateTime& from, const QDateTime& to);
  // Live scheduled rows on that lane starting at or after the instant, by start: what a ripple
  // from a task starting then carries along.
  Result<TaskBlocks> getScheduledOnLaneFrom(const QString& trackId, const QDateTime& from);
  // Every row in the trash, most recently updated first.
  Result<TaskBlocks> getDeletedBlocks();
  // Live rows of the streak group, of the recurrence and of the root task, each by start.
  Result<TaskBlocks> getStreakGroupInstances(const QString& streakGroupId);
  Result<TaskBlocks> getRecurrenceInstances(const QString& recurrenceId);
  Result<TaskBlocks> getSegmentsOf(const QString& rootTaskId);
  // Live rows whose parent is that task, and live members of the group, each by start (ties in
  // stored order, as in getAllBlocks).
  Result<TaskBlocks> getChildrenOf(const QString& parentId);
  Result<TaskBlocks> getGroupMembers(const QString& groupId);
  // The stored tag lists and field lists (JSON text) of the live rows, one a row.
  Result<QStringList> getLiveTagLists();
  // The titles of the live rows that hold the words, compared without regard to ASCII case.
  Result<QStringList> getLiveTitlesHolding(const QString& words);
  Result<QStringList> getLivePropertyLists();
  // Live rows whose description, page blocks or extra pages hold the text exactly as written
  // (a cheap first pass: the caller checks what it found), by start (ties in stored order).
  Result<TaskBlocks> getLiveBlocksWhoseTextsHold(const QString& text);
  // Live rows that name attachments or a voice note, or whose main or extra pages hold a file
  // or recording block (a cheap first pass: the caller reads the files), by start.
  Result<TaskBlocks> getLiveBlocksThatMayHoldFiles();
  // Live missed and cancelled rows, by start (ties in stored order).
  Result<TaskBlocks> getMissedOrCancelled();
  // The starts of the live completed tasks, by start.
  Result<std::vector<QDateTime>> getCompletedStarts();
  // Live rows imported from that source, in stored order.
  Result<TaskBlocks> getBlocksFromSource(const QString& source);
  // The number of live rows on that lane (tray tasks included).
  Result<int> countBlocksInTrack(const QString& trackId);

  // Insert, or set the present columns of the row with the same id; checked as an insert first.
  Status upsertBlock(const TaskBlocksCompanion& row);
  // Removes the row for good (no trash, no tombstone); the number of rows removed.
  Result<int> hardDeleteBlock(const QString& id);

  [[nodiscard]] DatabaseWatch watchBlock(const QString& id,
                                         WatchReceiver<std::optional<TaskBlock>> receiver);
  // getAllBlocks, live: the list is kept while watched and only the rows a change names are
  // read again; each list handed over shares its unchanged rows with the one before.
  [[nodiscard]] DatabaseWatch watchAll(WatchReceiver<SharedTaskList> receiver);
  [[nodiscard]] DatabaseWatch watchHasLiveBlocks(WatchReceiver<bool> receiver);
  // A count that goes up after each change notice naming the tasks table: for readers that run
  // their own reads when the tasks change.
  [[nodiscard]] DatabaseWatch watchTaskChanges(WatchReceiver<quint64> receiver);
  // getBlocksMeeting, live: re-run only for a change to a row that was in the last result or
  // now meets the window.
  [[nodiscard]] DatabaseWatch watchBlocksMeeting(qint64 fromSecs, qint64 toSecs,
                                                 WatchReceiver<TaskBlocks> receiver);
  // getDrawnBlocksMeeting, live, re-run like watchBlocksMeeting.
  [[nodiscard]] DatabaseWatch watchDrawnBlocksMeeting(qint64 fromSecs, qint64 toSecs,
                                                      WatchReceiver<TaskBlocks> receiver);
  // Live scheduled rows that overlap or touch [from, to]: start <= to and end >= from, by start.
  [[nodiscard]] DatabaseWatch watchBlocksInRange(const QDateTime& from, const QDateTime& to,
                                                 WatchReceiver<TaskBlocks> receiver);
  // Live tray rows, oldest created first.
  [[nodiscard]] DatabaseWatch watchUnscheduled(WatchReceiver<TaskBlocks> receiver);
  [[nodiscard]] DatabaseWatch watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver);
  // The import source of each live imported row, once per row.
  [[nodiscard]] DatabaseWatch watchImportedSources(WatchReceiver<QStringList> receiver);
  // The ids of the tasks that own at least one board card; follows board_items only.
  [[nodiscard]] DatabaseWatch watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver);

 protected:
  TaskQueries() = default;
  ~TaskQueries() = default;

 private:
  AppDatabase& db();
  DatabaseWatch watchWindow(qint64 fromSecs, qint64 toSecs,
                            std::function<Result<TaskBlocks>()> query,
                            WatchReceiver<TaskBlocks> receiver);
};

}  // namespace nolvex
