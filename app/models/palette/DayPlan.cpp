/*
 * Splits tasks into leftovers, today and tray in one pass, orders each list, and derives the
 * counts and headline from them. buildDayPlan() works out the local day from now and takes its
 * outer limits from dayPlanReach(), so both agree on which starts can appear. Deleted tasks and
 * scheduled ones that never expire are left out.
 */
#include "models/palette/DayPlan.h"

#include <algorithm>

#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"

namespace nolvex {
namespace {

constexpr qint64 kDayPlanYesterdaySeconds = 86400;

// A larger weight comes earlier in the tray, with anyhow above high. The return after the switch
// covers a value outside the enum.
int dayPlanPriorityWeight(TaskPriority priority) {
  switch (priority) {
    case TaskPriority::anyhow:
      return 4;
    case TaskPriority::high:
      return 3;
    case TaskPriority::medium:
      return 2;
    case TaskPriority::low:
      return 1;
    case TaskPriority::none:
      return 0;
  }
  return 0;
}

// A partly done task still counts as a leftover; a cancelled one does not.
bool isDayPlanLeftoverState(BlockState state) {
  switch (state) {
    case BlockState::missed:
    case BlockState::upcoming:
    case BlockState::active:
    case BlockState::partial:
      return true;
    case BlockState::completed:
    case BlockState::cancelled:
      return false;
  }
  return false;
}

}  // namespace

bool DayPlan::isEmpty() const {
  return leftovers.empty() && today.empty() && tray.empty();
}

std::chrono::microseconds DayPlan::committed() const {
  std::chrono::microseconds sum{0};
  for (const TaskBlock& task : today) sum += TaskBlockX::duration(task);
  return sum;
}

int DayPlan::unresolvedToday() const {
  return static_cast<int>(std::count_if(today.begin(), today.end(), [](const TaskBlock& task) {
    const BlockState state = TaskBlockX::blockState(task);
    return state == BlockState::upcoming || state == BlockState::active;
  }));
}

// The first matching case wins. An empty today with a filled tray is reported ahead of leftovers,
// and leftovers ahead of open tasks: 2 leftovers and 3 open tasks give "2 things didn't happen
// yesterday."
QString DayPlan::headline() const {
  if (isEmpty()) return QStringLiteral("Nothing planned, nothing waiting. A blank day.");
  if (today.empty() && !tray.empty()) {
    return QStringLiteral("Nothing on today yet — %1 waiting in the tray.").arg(tray.size());
  }
  if (!leftovers.empty()) {
    return QStringLiteral("%1 thing%2 didn't happen yesterday.")
        .arg(leftovers.size())
        .arg(leftovers.size() == 1 ? QString() : QStringLiteral("s"));
  }
  if (const int open = unresolvedToday(); open > 0) {
    return QStringLiteral("%1 still to do today.").arg(open);
  }
  return QStringLiteral("Everything on today is done.");
}

// Yesterday is a fixed 86400 seconds, but tomorrow comes from the calendar: on a 25-hour day the
// range spans 24 + 25 = 49 hours.
std::pair<QDateTime, QDateTime> dayPlanReach(const QDate& day) {
  return {day.startOfDay().addSecs(-kDayPlanYesterdaySeconds), day.addDays(1).startOfDay()};
}

DayPlan buildDayPlan(const SharedTaskList& tasks, const QDateTime& now) {
  const QDate day = now.toLocalTime().date();
  const QDateTime startOfToday = day.startOfDay();
  const auto [startOfYesterday, startOfTomorrow] = dayPlanReach(day);

  DayPlan plan;
  for (const TaskBlock& task : tasks) {
    if (task.deleted) continue;
    // Tested before neverExpires and the dates, so an unscheduled task lands in the tray whatever
    // its start holds.
    if (task.unscheduled) {
      plan.tray.push_back(task);
      continue;
    }
    if (task.neverExpires) continue;
    // The start is included and the end is not: a task at the coming midnight is not part of
    // today.
    if (task.start >= startOfToday && task.start < startOfTomorrow) {
      plan.today.push_back(task);
    } else if (task.start >= startOfYesterday && task.start < startOfToday &&
               isDayPlanLeftoverState(TaskBlockX::blockState(task))) {
      plan.leftovers.push_back(task);
    }
  }
  std::stable_sort(plan.today.begin(), plan.today.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
  std::stable_sort(plan.leftovers.begin(), plan.leftovers.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start > b.start; });
  std::stable_sort(plan.tray.begin(), plan.tray.end(), [](const TaskBlock& a, const TaskBlock& b) {
    const int weightA = dayPlanPriorityWeight(TaskBlockX::taskPriority(a));
    const int weightB = dayPlanPriorityWeight(TaskBlockX::taskPriority(b));
    if (weightA != weightB) return weightA > weightB;
    return a.createdAt < b.createdAt;
  });
  return plan;
}

}  // namespace nolvex
