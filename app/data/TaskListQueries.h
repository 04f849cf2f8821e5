#pragma once
// The task lists and day counts of the tool server, as members of AppDatabase: filtered, counted,
// sorted and limited in SQL, each row read with only the columns a one-line description shows.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class AppDatabase;
class KeptCount;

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

// What a one-line description of a task shows, as stored (the state and priority by name).
struct TaskLine {
  QString id;
  QString title;
  QDateTime start;
  QDateTime end;
  QString state;
  QString priority;
  bool unscheduled = false;
};

// The first rows of a list by start and how many rows the whole list holds.
struct TaskLines {
  std::vector<TaskLine> shown;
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
  TaskListQueries();
  ~TaskListQueries();

 private:
  AppDatabase& db();

  // The total of the last list counted, kept while no task is written; made on first use.
  std::unique_ptr<KeptCount> keptTotal_;
};

}  // namespace nolvex
