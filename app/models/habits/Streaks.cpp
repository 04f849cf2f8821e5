/*
 * Counts three kinds of streak over the instances of a series. The two instance streaks reduce
 * each task to its start and state, sort by start and let markOf judge each one against today;
 * fromInstances walks back from the latest, withGrace forward from the earliest. The weekly streak
 * instead counts completions week by week through completedInWeek. Days and weeks are local, and
 * now is passed in.
 */
#include "models/habits/Streaks.h"

#include <algorithm>

#include "models/task/TaskBlockX.h"
#include "utils/dates/LocalDays.h"
#include "utils/dates/WeekStart.h"

namespace nolvex::Streaks {

namespace {

enum class Mark { later, done, pending, miss };

// How an instance counts on the day of now.
Mark markOf(const StreakInstance& task, QDate today) {
  const QDate day = task.start.toLocalTime().date();
  // Tested before the state, so an instance completed ahead of its day doesn't count yet.
  if (day > today) return Mark::later;
  const BlockState state = task.state;
  if (state == BlockState::completed) return Mark::done;
  // Today's instance can still be completed, so it is no miss while upcoming or active. In any
  // other unfinished state it is one, even today.
  if (day == today && (state == BlockState::upcoming || state == BlockState::active)) {
    return Mark::pending;
  }
  return Mark::miss;
}

void sortByStart(std::vector<StreakInstance>& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(), [](const StreakInstance& a, const StreakInstance& b) {
    return a.start < b.start;
  });
}

std::vector<StreakInstance> streakInstancesOf(const std::vector<TaskBlock>& tasks) {
  std::vector<StreakInstance> instances;
  instances.reserve(tasks.size());
  for (const TaskBlock& task : tasks) {
    instances.push_back({task.start, TaskBlockX::blockState(task)});
  }
  return instances;
}

}  // namespace

int fromInstances(std::vector<TaskBlock> instances, const QDateTime& now) {
  // The converted vector selects the StreakInstance overload, so this is not a call to itself.
  return fromInstances(streakInstancesOf(instances), now);
}

int withGrace(std::vector<TaskBlock> instances, const QDateTime& now) {
  return withGrace(streakInstancesOf(instances), now);
}

int fromInstances(std::vector<StreakInstance> instances, const QDateTime& now) {
  sortByStart(instances);
  const QDate today = now.toLocalTime().date();
  int streak = 0;
  for (auto task = instances.rbegin(); task != instances.rend(); ++task) {
    const Mark mark = markOf(*task, today);
    if (mark == Mark::miss) break;
    if (mark == Mark::done) ++streak;
  }
  return streak;
}

int withGrace(std::vector<StreakInstance> instances, const QDateTime& now) {
  sortByStart(instances);
  const QDate today = now.toLocalTime().date();
  int streak = 0;
  int sinceGrace = 0;
  int graces = 0;
  // Goes forward because a grace must be earned before the miss it covers. Seven completions, a
  // miss and one more completion give 8; a second miss straight after finds no grace left and
  // resets the run to 0.
  for (const StreakInstance& task : instances) {
    const Mark mark = markOf(task, today);
    // The list is sorted, so everything after the first later instance lies in the future too.
    if (mark == Mark::later) break;
    if (mark == Mark::done) {
      ++streak;
      if (++sinceGrace == kCompletionsPerGrace) {
        ++graces;
        sinceGrace = 0;
      }
    } else if (mark == Mark::miss) {
      if (graces > 0) {
        --graces;
      } else {
        streak = 0;
        sinceGrace = 0;
      }
    }
  }
  return streak;
}

int completedInWeek(const std::vector<TaskBlock>& instances, const QDateTime& weekStart) {
  // Seven calendar days are added to the date, not 168 hours to the instant, so a week with a
  // clock change still ends at its proper boundary. The end itself is excluded.
  const QDateTime weekEnd = localAt(weekStart.date().addDays(7));
  return static_cast<int>(std::count_if(instances.begin(), instances.end(), [&](const auto& task) {
    return TaskBlockX::blockState(task) == BlockState::completed && task.start >= weekStart &&
           task.start < weekEnd;
  }));
}

int weeklyStreak(const std::vector<TaskBlock>& instances, int target, const QDateTime& now) {
  // Without instances there is no earliest start to read, and a target of 0 would be met by empty
  // weeks.
  if (instances.empty() || target <= 0) return 0;
  const auto earliest =
      std::min_element(instances.begin(), instances.end(),
                       [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
  const QDateTime current = weekStart(now);
  const QDateTime first = weekStart(earliest->start);
  int streak = 0;
  // With target 3 and counts of 1 this week, then 3, 4 and 2 going back, the result is 2: the
  // current week is passed over and the fourth ends the run.
  for (QDate week = current.date(); week >= first.date(); week = week.addDays(-7)) {
    if (completedInWeek(instances, localAt(week)) >= target) {
      ++streak;
    } else if (week != current.date()) {
      break;
    }
  }
  return streak;
}

}  // namespace nolvex::Streaks
