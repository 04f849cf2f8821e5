#pragma once
// Habits read out of the tasks: which tasks are habits, their marks over the last ten weeks, their
// current and best runs of done days, and a short phrase for each.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "data/SharedTaskList.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

// The mark of one day of a habit.
enum class HabitDay { done, missed, notAsked };

struct Habit {
  static constexpr int kDays = 70;

  QString title;
  QList<HabitDay> days;  // exactly 70, oldest first; the last is today
  int streak = 0;
  int best = 0;
  std::optional<QDateTime> time;  // the start of the latest scheduled task

  bool everDone() const { return days.contains(HabitDay::done); }

  bool operator==(const Habit&) const = default;
};

class Habits {
 public:
  // True when one of the task's tags, trimmed and lower-cased, is "habit".
  static bool marks(const TaskBlock& task);
  // The habits among the tasks (grouped by series, else by trimmed lower-cased title), longest
  // streak first; equal streaks keep the order of their first tasks.
  static QList<Habit> from(const SharedTaskList& tasks, const QDateTime& now);
  // The start of the latest scheduled task of a habit's tasks sorted by start.
  static std::optional<QDateTime> timeOf(const std::vector<TaskBlock>& sorted);
  // "3 days running", "done today", "not started yet", "ready when you are" or "best run 4".
  static QString spoken(const Habit& habit);
  // Done days back from today: a day not asked is passed over, the first miss ends the run.
  static int streak(const QList<HabitDay>& days);
  // The longest run of done days, a miss ending a run and a day not asked leaving it be.
  static int best(const QList<HabitDay>& days);
};

}  // namespace nolvex
