#pragma once
// The figures of a recap of the last day, week or month: the period's tasks and consistency grid
// beside lifetime totals; filled by the task repository, shown by the recap sheet and card.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

enum class RecapPeriod { day, week, month };

struct RecapPeriodX {
  // 1, 7 or 30 days.
  static int days(RecapPeriod period);
  // "Today", "This week", "This month".
  static QString label(RecapPeriod period);
};

// The title group with the most logged time in the period.
struct RecapRepeat {
  QString display;  // the group's title as first met
  std::chrono::microseconds focused{0};

  bool operator==(const RecapRepeat&) const = default;
};

// One day of the consistency grid: none when no task was planned on it, else 0 to 1.
struct RecapCell {
  std::optional<double> value;

  bool operator==(const RecapCell&) const = default;
};

struct Recap {
  RecapPeriod period = RecapPeriod::day;
  QDateTime from;
  QDateTime to;
  int inRange = 0;
  int finished = 0;
  int allFinished = 0;
  std::optional<RecapRepeat> topRepeat;
  std::chrono::microseconds focused{0};
  std::optional<double> ratio;
  int days = 0;
  int bestStreak = 0;
  std::vector<TaskBlock> highlights;
  std::vector<TaskBlock> finishedTasks;
  std::vector<RecapCell> cells;
};

}  // namespace nolvex
