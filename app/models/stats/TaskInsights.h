#pragma once
// The figures of the statistics and insight tiles, as plain functions over task rows: activity per
// local day, focused time, lane breakdown, anniversaries, the best day, pushed tasks, the planned
// load of a day and the consistency score.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "data/TaskStatsQueries.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"

namespace nolvex {

using InsightDuration = std::chrono::microseconds;

struct DayActivity {
  int completed = 0;
  QDateTime day;  // local midnight
  InsightDuration focused{0};

  bool operator==(const DayActivity&) const = default;
};

struct LaneBreakdown {
  int done = 0;
  QString name;
  int total = 0;

  bool operator==(const LaneBreakdown&) const = default;
};

struct BestDay {
  QDateTime day;
  InsightDuration focused{0};

  bool operator==(const BestDay&) const = default;
};

struct VoiceStorage {
  qint64 bytes = 0;
  int files = 0;

  bool operator==(const VoiceStorage&) const = default;
};

namespace TaskInsights {

// Tasks whose title begins with this stay out of the consistency figures.
inline const QString kFocusSessionPrefix = QStringLiteral("Focus session");
// The days back from today among which the best day is found.
inline constexpr int kBestDayWindow = 90;

// The local midnight of the moment's day.
QDateTime dayOf(const QDateTime& time);
// The part of [start, end) inside [from, to), zero when they do not overlap.
InsightDuration overlap(const QDateTime& start, const QDateTime& end, const QDateTime& from,
                        const QDateTime& to);

// One entry per day of the days ending today, oldest first: completions of scheduled tasks by
// their day, and the whole length of their worked segments by the segment's day.
std::vector<DayActivity> dailyActivity(const std::vector<TaskBlock>& tasks, int days,
                                       const QDateTime& now);
// The worked time of every task that lies inside today.
InsightDuration focusedToday(const std::vector<TaskBlock>& tasks, const QDateTime& now);
// Per lane (by position, archived included) with scheduled tasks starting today: done and total.
std::vector<LaneBreakdown> trackBreakdown(const std::vector<TaskBlock>& tasks,
                                          std::vector<Track> lanes, const QDateTime& now);
// The same from done and total counted per lane id (names left empty).
std::vector<LaneBreakdown> breakdownOf(const QHash<QString, LaneBreakdown>& counts,
                                       std::vector<Track> lanes);
// The completed task finished last (its completion event, else its last update).
std::optional<TaskBlock> lastCompleted(const std::vector<TaskBlock>& tasks);
// Finished tasks of this date in earlier years, or of 7, 14, 21 or 28 days ago; latest first.
std::vector<TaskBlock> onThisDay(const std::vector<TaskBlock>& tasks, const QDateTime& now);
// The day of the last 90 with the most focused time; the earlier on a tie.
std::optional<BestDay> personalBest(const std::vector<TaskBlock>& tasks, const QDateTime& now);
// The number of "moved" events in the task's history.
int rescheduleCount(const TaskBlock& task);
// Open tasks moved at least threshold times, most moved first.
std::vector<TaskBlock> chronicallyPushed(const std::vector<TaskBlock>& tasks, int threshold);
// The scheduled time of tasks not cancelled that lies inside the moment's day.
InsightDuration scheduledLoadOn(const std::vector<TaskBlock>& tasks, const QDateTime& day);
// Completed ÷ (completed + missed) of the scheduled tasks from 30 days ago on, focus sessions
// left out; none when neither occurs.
std::optional<double> consistencyRatio(const std::vector<TaskBlock>& tasks, const QDateTime& now);
// The first instant whose tasks count for the consistency ratio.
QDateTime consistencyWindowStart(const QDateTime& now);
// Completed ÷ (completed + missed), none when both are 0.
std::optional<double> consistencyOf(int completed, int missed);
// The summed worked time of all the tasks.
InsightDuration totalFocused(const std::vector<TaskBlock>& tasks);
// The completed tasks of a series or a streak group: the completions that earn a streak.
int repeatCompletions(const std::vector<TaskBlock>& tasks);

}  // namespace TaskInsights

}  // namespace nolvex
