#pragma once
// What today looks like at a glance: what did not happen yesterday, what is on today and what
// waits in the tray to be pulled in. Built from the tasks and now, never stored.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <utility>
#include <vector>

#include "data/SharedTaskList.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

struct DayPlan {
  // The rows hold the task records given to the builder.
  // Scheduled tasks of the 24 hours before today that did not finish, latest start first.
  std::vector<TaskBlock> leftovers;
  // Scheduled tasks that start on today's calendar day, in any state, earliest start first.
  std::vector<TaskBlock> today;
  // Unscheduled tasks in any state, highest priority first, then oldest created first.
  std::vector<TaskBlock> tray;

  bool isEmpty() const;
  // The planned length of every task of today, whatever its state.
  std::chrono::microseconds committed() const;
  // Tasks of today still upcoming or under way.
  int unresolvedToday() const;
  // One sentence for the top of the day plan.
  QString headline() const;
};

// The start of yesterday and of tomorrow for the local day of the date: a day plan shows only
// scheduled tasks starting in between (and the tray).
std::pair<QDateTime, QDateTime> dayPlanReach(const QDate& day);

// Today runs from local midnight to the next local midnight, so a 23- or 25-hour day keeps all
// its tasks; yesterday is the 24 hours before today's start.
DayPlan buildDayPlan(const SharedTaskList& tasks, const QDateTime& now);

}  // namespace nolvex
