/*
 * Computes the statistics figures from task rows passed in by the caller, keeping no state between
 * calls. The current moment is a parameter too, and it is turned into local calendar days before
 * anything is counted by day. Day ranges run from one local midnight up to but not including the
 * next, so a moment on the boundary belongs to one day only. Some figures are built on others: the
 * best day reads the daily activity, and the consistency ratio only counts before handing over to
 * the shared formula.
 */
#include "models/stats/TaskInsights.h"

#include <QHash>
#include <algorithm>

#include "models/task/CompletedSegment.h"
#include "models/task/TaskBlockX.h"
#include "utils/dates/LocalDays.h"

namespace nolvex::TaskInsights {

namespace {

using std::chrono::milliseconds;

// A fixed 2,592,000 seconds, so the window starts at the same moment 30 times 24 hours ago and not
// at a midnight.
constexpr qint64 kConsistencyWindowSeconds = 30LL * 24 * 60 * 60;

bool isState(const TaskBlock& task, BlockState state) {
  return TaskBlockX::blockState(task) == state;
}

InsightDuration spanOf(const QDateTime& start, const QDateTime& end) {
  return milliseconds(start.msecsTo(end));
}

}  // namespace

QDateTime dayOf(const QDateTime& time) {
  // Converts to local time before taking the date, since late evening in UTC may already be the
  // next day locally.
  return localAt(time.toLocalTime().date());
}

InsightDuration overlap(const QDateTime& start, const QDateTime& end, const QDateTime& from,
                        const QDateTime& to) {
  const QDateTime later = std::max(start, from);
  const QDateTime earlier = std::min(end, to);
  // The strict comparison makes ranges that only touch give zero. 09:00 to 11:00 against 10:00 to
  // 12:00 gives one hour.
  return later < earlier ? spanOf(later, earlier) : InsightDuration{0};
}

std::vector<DayActivity> dailyActivity(const std::vector<TaskBlock>& tasks, int days,
                                       const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  // Today counts as one of the days: with 7 days ending on the 10th the first is the 4th. Zero or
  // a negative number still gives today.
  const QDate first = today.addDays(1 - std::max(days, 1));
  std::vector<DayActivity> activity;
  // Steps by calendar date and not by 24 hours, so a day on which the clocks change still gets
  // exactly one entry. The index in entryOf relies on this.
  for (QDate day = first; day <= today; day = day.addDays(1)) activity.push_back({0, localAt(day)});
  const auto entryOf = [&](QDate day) -> DayActivity* {
    if (day < first || day > today) return nullptr;
    return &activity[static_cast<size_t>(first.daysTo(day))];
  };
  for (const TaskBlock& task : tasks) {
    // The task's own start day decides first: a task that starts outside the window is skipped
    // together with its segments.
    if (task.unscheduled || !entryOf(task.start.toLocalTime().date())) continue;
    if (isState(task, BlockState::completed)) ++entryOf(task.start.toLocalTime().date())->completed;
    for (const CompletedSegment& segment : TaskBlockX::completedSegments(task)) {
      if (DayActivity* entry = entryOf(segment.start.toLocalTime().date())) {
        // The whole segment goes to the day it starts on. One from 23:30 to 00:30 adds a full hour
        // here, while focusedToday cuts it at midnight and counts 30 minutes.
        entry->focused += spanOf(segment.start, segment.end);
      }
    }
  }
  return activity;
}

InsightDuration focusedToday(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const QDateTime from = dayOf(now);
  const QDateTime to = localAt(from.date().addDays(1));
  InsightDuration total{0};
  for (const TaskBlock& task : tasks) {
    for (const CompletedSegment& segment : TaskBlockX::completedSegments(task)) {
      // Unscheduled tasks count too, since only the time worked matters here.
      total += overlap(segment.start, segment.end, from, to);
    }
  }
  return total;
}

std::vector<LaneBreakdown> trackBreakdown(const std::vector<TaskBlock>& tasks,
                                          std::vector<Track> lanes, const QDateTime& now) {
  const QDateTime from = dayOf(now);
  const QDateTime to = localAt(from.date().addDays(1));
  QHash<QString, LaneBreakdown> counts;
  for (const TaskBlock& task : tasks) {
    if (task.unscheduled || task.start < from || task.start >= to) continue;
    // The first task of a lane creates its entry with zero counts; breakdownOf fills in the name
    // later.
    LaneBreakdown& entry = counts[task.trackId];
    ++entry.total;
    if (isState(task, BlockState::completed)) ++entry.done;
  }
  return breakdownOf(counts, std::move(lanes));
}

std::vector<LaneBreakdown> breakdownOf(const QHash<QString, LaneBreakdown>& counts,
                                       std::vector<Track> lanes) {
  // Sorts its own copy of the lanes, and lanes with equal positions keep the order they came in.
  std::stable_sort(lanes.begin(), lanes.end(),
                   [](const Track& a, const Track& b) { return a.position < b.position; });
  std::vector<LaneBreakdown> breakdown;
  for (const Track& lane : lanes) {
    const auto found = counts.constFind(lane.id);
    // Only lanes with a count are listed, and a count whose lane id is not among the lanes is
    // dropped.
    if (found == counts.constEnd()) continue;
    breakdown.push_back({found->done, lane.name, found->total});
  }
  return breakdown;
}

std::optional<TaskBlock> lastCompleted(const std::vector<TaskBlock>& tasks) {
  std::optional<TaskBlock> latest;
  QDateTime latestAt;
  for (const TaskBlock& task : tasks) {
    if (!isState(task, BlockState::completed)) continue;
    const QDateTime at = TaskBlockX::completedAt(task).value_or(task.updatedAt);
    // The first completed task is taken without a comparison, as latestAt is not yet set. On equal
    // times the earlier one in the list stays.
    if (!latest || at > latestAt) {
      latest = task;
      latestAt = at;
    }
  }
  return latest;
}

std::vector<TaskBlock> onThisDay(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  std::vector<TaskBlock> found;
  for (const TaskBlock& task : tasks) {
    if (task.unscheduled || !isState(task, BlockState::completed)) continue;
    const QDate day = task.start.toLocalTime().date();
    const qint64 back = day.daysTo(today);
    const bool anniversary =
        day.year() < today.year() && day.month() == today.month() && day.day() == today.day();
    // Requires a past day: 21 days back matches, while today and 35 days back do not.
    const bool weeksAgo = back > 0 && back <= 28 && back % 7 == 0;
    if (anniversary || weeksAgo) found.push_back(task);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start > b.start; });
  return found;
}

std::optional<BestDay> personalBest(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  std::optional<BestDay> best;
  for (const DayActivity& entry : dailyActivity(tasks, kBestDayWindow, now)) {
    // Days without focused time never win, so the result may be none. The entries come oldest
    // first, and the strict comparison keeps the earlier day on a tie.
    if (entry.focused > InsightDuration{0} && (!best || entry.focused > best->focused)) {
      best = BestDay{entry.day, entry.focused};
    }
  }
  return best;
}

int rescheduleCount(const TaskBlock& task) {
  const QList<HistoryEvent> events = TaskBlockX::history(task);
  return static_cast<int>(std::count_if(events.begin(), events.end(), [](const HistoryEvent& e) {
    return e.type == HistoryEventType::moved;
  }));
}

std::vector<TaskBlock> chronicallyPushed(const std::vector<TaskBlock>& tasks, int threshold) {
  std::vector<std::pair<int, TaskBlock>> pushed;
  for (const TaskBlock& task : tasks) {
    // Missed tasks stay in, because only completed and cancelled ones count as closed.
    if (isState(task, BlockState::completed) || isState(task, BlockState::cancelled)) continue;
    const int moves = rescheduleCount(task);
    if (moves >= threshold) pushed.emplace_back(moves, task);
  }
  // The move count is stored beside each task so that sorting need not read the history again;
  // equal counts keep the input order.
  std::stable_sort(pushed.begin(), pushed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TaskBlock> sorted;
  for (auto& [moves, task] : pushed) sorted.push_back(std::move(task));
  return sorted;
}

InsightDuration scheduledLoadOn(const std::vector<TaskBlock>& tasks, const QDateTime& day) {
  const QDateTime from = dayOf(day);
  const QDateTime to = localAt(from.date().addDays(1));
  InsightDuration load{0};
  for (const TaskBlock& task : tasks) {
    if (task.unscheduled || isState(task, BlockState::cancelled)) continue;
    // Only the part inside the day counts, so a task from 23:00 to 01:00 adds one hour to each of
    // the two days.
    load += overlap(task.start, task.end, from, to);
  }
  return load;
}

QDateTime consistencyWindowStart(const QDateTime& now) {
  return now.addSecs(-kConsistencyWindowSeconds);
}

std::optional<double> consistencyOf(int completed, int missed) {
  // Without this check, two zeros would be divided by each other. With 8 completed and 2 missed
  // the result is 0.8.
  if (completed + missed == 0) return std::nullopt;
  return double(completed) / double(completed + missed);
}

std::optional<double> consistencyRatio(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const QDateTime from = consistencyWindowStart(now);
  int completed = 0;
  int missed = 0;
  for (const TaskBlock& task : tasks) {
    // A task that starts exactly at the window's start still counts. There is no upper limit, but
    // a task in neither of the two states below adds nothing.
    if (task.unscheduled || task.start < from || task.title.startsWith(kFocusSessionPrefix)) {
      continue;
    }
    if (isState(task, BlockState::completed)) ++completed;
    if (isState(task, BlockState::missed)) ++missed;
  }
  return consistencyOf(completed, missed);
}

InsightDuration totalFocused(const std::vector<TaskBlock>& tasks) {
  InsightDuration total{0};
  for (const TaskBlock& task : tasks) total += TaskBlockX::actualDuration(task);
  return total;
}

int repeatCompletions(const std::vector<TaskBlock>& tasks) {
  const auto count = std::count_if(tasks.begin(), tasks.end(), [](const TaskBlock& task) {
    // Either id is enough, and a task that has both is still counted once.
    return isState(task, BlockState::completed) && (task.recurrenceId || task.streakGroupId);
  });
  return static_cast<int>(count);
}

}  // namespace nolvex::TaskInsights
