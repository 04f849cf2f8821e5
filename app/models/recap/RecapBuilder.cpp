/*
 * Computes a recap in two strands: lifetime totals gathered task by task, and figures for the
 * period alone. buildRecapOf makes one pass over the tasks, feeding the lifetime totals and
 * collecting those that start inside the period, then hands both to buildRecapFrom. A caller that
 * already has the two can call buildRecapFrom directly, but must have applied the same filter,
 * since it does not check the tasks again. Both derive the period's bounds from now, so they must
 * be given the same moment.
 */
#include "models/recap/RecapBuilder.h"

#include <QHash>
#include <algorithm>

#include "models/stats/TaskInsights.h"
#include "models/task/TaskBlockX.h"
#include "utils/dates/LocalDays.h"

namespace nolvex {

namespace {

constexpr size_t kMostHighlights = 4;

bool completed(const TaskBlock& task) {
  return TaskBlockX::blockState(task) == BlockState::completed;
}

// With ids, the highlights follow the order of the ids, and an id not among the finished tasks is
// skipped. An empty list of ids therefore gives no highlights, while no list at all picks the
// tasks with the most worked time.
std::vector<TaskBlock> highlightsOf(const std::vector<TaskBlock>& finished,
                                    const std::optional<QStringList>& ids) {
  std::vector<TaskBlock> chosen;
  if (ids) {
    for (const QString& id : *ids) {
      const auto found = std::find_if(finished.begin(), finished.end(),
                                      [&](const TaskBlock& task) { return task.id == id; });
      if (found != finished.end()) chosen.push_back(*found);
    }
  } else {
    for (const TaskBlock& task : finished) {
      if (TaskBlockX::actualDuration(task) > InsightDuration{0}) chosen.push_back(task);
    }
    // Stable, so tasks with equal worked time keep the order they came in.
    std::stable_sort(chosen.begin(), chosen.end(), [](const TaskBlock& a, const TaskBlock& b) {
      return TaskBlockX::actualDuration(a) > TaskBlockX::actualDuration(b);
    });
  }
  if (chosen.size() > kMostHighlights) chosen.resize(kMostHighlights);
  return chosen;
}

// The title group with the most worked time whose segments start inside the period.
std::optional<RecapRepeat> topRepeatOf(const std::vector<TaskBlock>& finished,
                                       const QDateTime& from, const QDateTime& end) {
  // QHash has no fixed order, so the keys are also listed as first met; this makes the choice
  // between equal groups repeatable.
  QStringList keys;
  QHash<QString, RecapRepeat> groups;
  for (const TaskBlock& task : finished) {
    const QString trimmed = task.title.trimmed();
    if (trimmed.isEmpty()) continue;
    const QString key = trimmed.toLower();
    if (!groups.contains(key)) {
      keys.append(key);
      groups.insert(key, RecapRepeat{trimmed, {}});
    }
    for (const CompletedSegment& segment : TaskBlockX::completedSegments(task)) {
      // A segment counts by its start alone: one that begins before the end and runs past it adds
      // its full length.
      if (segment.start >= from && segment.start < end) {
        groups[key].focused += std::chrono::milliseconds(segment.start.msecsTo(segment.end));
      }
    }
  }
  std::optional<RecapRepeat> top;
  for (const QString& key : keys) {
    const RecapRepeat& group = groups[key];
    // The strict comparison leaves a tie with the group met first, and a group without worked time
    // can't win.
    if (group.focused > InsightDuration{0} && (!top || group.focused > top->focused)) top = group;
  }
  return top;
}

}  // namespace

void addToRecapLifetime(RecapLifetime& lifetime, const TaskBlock& task) {
  if (completed(task)) ++lifetime.finished;
  lifetime.focused += TaskBlockX::actualDuration(task);
  // Placed after the two totals above: unscheduled tasks and focus sessions add to finished and
  // focused, but not to the ratio or the first counted day.
  if (task.unscheduled || task.title.startsWith(TaskInsights::kFocusSessionPrefix)) return;
  const BlockState state = TaskBlockX::blockState(task);
  if (state != BlockState::completed && state != BlockState::missed) return;
  (state == BlockState::completed ? lifetime.done : lifetime.missed) += 1;
  if (!lifetime.firstCounted || task.start < *lifetime.firstCounted) {
    lifetime.firstCounted = task.start;
  }
}

Recap buildRecapFrom(const std::vector<TaskBlock>& periodTasks, const RecapLifetime& lifetime,
                     RecapPeriod period, const std::optional<QStringList>& highlightIds,
                     int bestStreak, const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  Recap recap;
  recap.period = period;
  // Today is one of the days, hence the 1: for a week ending on the 14th, 1 - 7 = -6 gives the
  // 8th.
  recap.from = localAt(today.addDays(1 - RecapPeriodX::days(period)));
  recap.to = localAt(today);
  // The exclusive upper bound, a day after recap.to, which holds the midnight that begins today.
  const QDateTime end = localAt(today.addDays(1));

  const std::vector<TaskBlock>& inPeriod = periodTasks;
  for (const TaskBlock& task : inPeriod) {
    if (completed(task)) recap.finishedTasks.push_back(task);
  }
  recap.inRange = static_cast<int>(inPeriod.size());
  recap.finished = static_cast<int>(recap.finishedTasks.size());

  QHash<QDate, int> finishedByDay;
  QHash<QDate, bool> planned;
  for (const TaskBlock& task : inPeriod) {
    const QDate day = task.start.toLocalTime().date();
    planned.insert(day, true);
    if (completed(task)) ++finishedByDay[day];
  }
  int busiest = 0;
  for (int count : finishedByDay) busiest = std::max(busiest, count);
  // Walks calendar days, not the hash, so that days without tasks also get a cell and the cells
  // stay in date order.
  for (QDate day = recap.from.date(); day <= today; day = day.addDays(1)) {
    if (!planned.contains(day)) {
      recap.cells.push_back({});
    } else {
      // Scaled to the busiest day of the period: with 4 finished there, a day with 3 gets 0.75. A
      // planned day with nothing finished gets 0, unlike the empty cell of an unplanned day.
      recap.cells.push_back({busiest == 0 ? 0.0 : double(finishedByDay.value(day)) / busiest});
    }
  }

  recap.highlights = highlightsOf(recap.finishedTasks, highlightIds);
  recap.topRepeat = topRepeatOf(recap.finishedTasks, recap.from, end);
  recap.bestStreak = bestStreak;

  recap.allFinished = lifetime.finished;
  recap.focused = lifetime.focused;
  // Leaves the ratio unset when nothing was completed or missed, which also avoids dividing by
  // zero. With 3 done and 1 missed it is 0.75.
  if (lifetime.done + lifetime.missed > 0) {
    recap.ratio = double(lifetime.done) / double(lifetime.done + lifetime.missed);
  }
  if (lifetime.firstCounted) {
    // Counts both ends: a first task yesterday gives 2 days.
    recap.days = static_cast<int>(lifetime.firstCounted->toLocalTime().date().daysTo(today)) + 1;
  }
  return recap;
}

Recap buildRecapOf(const std::vector<TaskBlock>& tasks, RecapPeriod period,
                   const std::optional<QStringList>& highlightIds, int bestStreak,
                   const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  const QDateTime from = localAt(today.addDays(1 - RecapPeriodX::days(period)));
  const QDateTime end = localAt(today.addDays(1));
  RecapLifetime lifetime;
  std::vector<TaskBlock> inPeriod;
  for (const TaskBlock& task : tasks) {
    // Must come before the lifetime count, so that a sealed task shows up in no total.
    if (TaskBlockX::isSealedAt(task, now)) continue;
    addToRecapLifetime(lifetime, task);
    if (!task.unscheduled && task.start >= from && task.start < end) inPeriod.push_back(task);
  }
  return buildRecapFrom(inPeriod, lifetime, period, highlightIds, bestStreak, now);
}

}  // namespace nolvex
