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

// Live scheduled tasks overlapping one day [dayStart, dayEnd), and those of them completed.
struct DayMeetingCounts {
  int meeting = 0;
  int completed = 0;
};

class TaskListQueries {
 public:
  Result<TaskLines> listTaskLines(const TaskListFilter& filter, qint64 limit);
  Result<DayMeetingCounts> countTasksMeetingDay(const QDateTime& dayStart, const QDateTime& dayEnd);

 protected:
  TaskListQueries() = default;
  ~TaskListQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
