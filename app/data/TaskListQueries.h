#pragma once
// The task lists and day counts of the tool server, as members of AppDatabase: filtered, counted,
// sorted and limited in SQL, each row read with only the columns a one-line description shows.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class AppDatabase;

// Which live tasks a list holds.
struct TaskListFilter {
  bool unscheduled = false;
  // Tasks ending at or after this instant.
  std::optional<QDateTime> endingFrom;
  // Tasks starting at or before this instant.
  std::optional<QDateTime> startingUntil;
  // Tasks whose stored state is this name, or (when `orNoneOf` is not empty) none of those names.
  std::optional<QString> stateName;
  QStringList orNoneOf;
};

// The first rows of a list by start (id, title, start, end, state, priority and unscheduled read;
// every other field left at its default) and how many rows the whole list holds.
struct TaskLines {
  std::vector<TaskBlock> shown;
  qint64 total = 0;
};

// Live tasks counted for one day [dayStart, dayEnd): scheduled ones overlapping it and those of
// them completed, scheduled ones missed on any day, and tray tasks.
struct TaskDayCounts {
  int today = 0;
  int finished = 0;
  int missed = 0;
  int waiting = 0;
};

class TaskListQueries {
 public:
  Result<TaskLines> listTaskLines(const TaskListFilter& filter, qint64 limit);
  Result<TaskDayCounts> countTasksForDay(const QDateTime& dayStart, const QDateTime& dayEnd);

 protected:
  TaskListQueries() = default;
  ~TaskListQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
