#pragma once
// The reads of the maintenance pass over task_blocks, as members of AppDatabase: each reads only
// the rows that can need its step (a superset the pass then checks row by row), by start.

#include <QDateTime>

#include <optional>

#include "core/Result.h"
#include "data/SqlValue.h"
#include "data/TaskQueries.h"

namespace nolvex {

class AppDatabase;

// What the nudges ask of the live tasks, counted in SQL.
struct OpenTaskTally {
  // Scheduled tasks neither completed nor cancelled.
  int open = 0;
  // One of those starts in the day asked about.
  bool openInDay = false;
  // A task (scheduled or in the tray) is active.
  bool anyActive = false;
};

// Where a walk over tasks by start, ties by rowid, stopped: its last task's stored start and rowid.
struct StartCursor {
  SqlValue start;
  qint64 rowid = 0;
};

// One slice of such a walk: its tasks, and where the next slice goes on from (none after the
// last).
struct TaskSlice {
  TaskBlocks tasks;
  std::optional<StartCursor> next;
};

class MaintenanceQueries {
 public:
  // Live scheduled tasks not finished (not completed, missed, partial or cancelled) that start by
  // `at`, or whose end lies before their start: at most `most` of them, the first after `after`
  // (from the first when none) by start, ties by rowid. The tasks hold only what the automatic
  // states read (id, title, times, state, priority, never-expires, tray flag and history); every
  // other field keeps its default.
  Result<TaskSlice> getTasksDueForStateChange(const QDateTime& at,
                                              const std::optional<StartCursor>& after, int most);
  // Writes the columns an automatic state change sets (state, history and updated-at) from the
  // changed copy onto the stored task of its id; the rest of the row stays as stored.
  Status writeAutoState(const TaskBlock& changed);
  // Live completed tasks that hold attachments or a voice note.
  Result<TaskBlocks> getCompletedTasksWithFiles();
  // Live finished tasks (completed, missed, cancelled) ending by `cutOff`, not trimmed, not kept
  // forever, with a description, steps, a drawing, pages or files.
  Result<TaskBlocks> getTrimCandidates(const QDateTime& cutOff);
  // Live scheduled tasks starting within [from, to], compared in whole stored seconds.
  Result<TaskBlocks> getScheduledStartingWithin(const QDateTime& from, const QDateTime& to);
  // The tally of open tasks, with "in the day" meaning a start in [dayStart, dayEnd).
  Result<OpenTaskTally> tallyOpenTasks(const QDateTime& dayStart, const QDateTime& dayEnd);

 protected:
  MaintenanceQueries() = default;
  ~MaintenanceQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
