#pragma once
// The reads of the maintenance pass over task_blocks, as members of AppDatabase: each reads only
// the rows that can need its step (a superset the pass then checks row by row), by start.

#include <QDateTime>

#include "core/Result.h"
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

class MaintenanceQueries {
 public:
  // Live scheduled tasks not finished (not completed, missed, partial or cancelled) that start by
  // `at`, or whose end lies before their start.
  Result<TaskBlocks> getTasksDueForStateChange(const QDateTime& at);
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
