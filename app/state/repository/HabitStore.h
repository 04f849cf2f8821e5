#pragma once
// Repeats, habits and statistics in the repository: recurrence, stacks, streaks, insights and
// recaps.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "models/recap/Recap.h"
#include "models/schedule/RelativeRule.h"
#include "models/schedule/WeekdaySetRule.h"
#include "models/stats/TaskInsights.h"
#include "state/repository/StoreBase.h"
#include "utils/dates/AdaptiveReview.h"

namespace nolvex {

class HistoryDigest;
struct RecapLifetime;
template <class Row>
class KeptRows;

class HabitStore : private StoreBase {
 public:
  HabitStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~HabitStore();

  // ============ Recurrence (HabitStoreRecurrence.cpp) ============

  // Repeats every N days, writing the instances of the next 90 days (4 to 90 of them) at once;
  // N of 0 or less ends the repeat. Upcoming instances of an earlier repeat are replaced. No step.
  Status setRepeatEvery(const QString& id, int days);
  // Repeats on the rule's weekdays (four weeks' worth) or, with none, ends the repeat. No step.
  Status setWeekdaySetRecurrence(const QString& id, const std::optional<WeekdaySetRule>& rule);
  // Repeats on the rule's day of each month (up to 12) or, with none, ends the repeat. No step.
  Status setRelativeRecurrence(const QString& id, const std::optional<RelativeRule>& rule);
  // "Stop repeating": unties every live member of the series; none is deleted.
  Status stopRecurrence(const QString& recurrenceId);
  // The live members of the task's series, else of its streak group, else the task; by start.
  Result<TaskBlocks> recurrenceFamily(const QString& id);
  // Per weekday, Monday first: completed ÷ (completed + missed) of the family, 0 when none.
  Result<std::array<double, 7>> weekdayPattern(const QString& id);
  // "Enable adaptive spacing" / "Disable adaptive spacing".
  Result<std::optional<TaskBlock>> enableAdaptiveSpacing(const QString& id);
  Result<std::optional<TaskBlock>> disableAdaptiveSpacing(const QString& id);
  // Completes the task and schedules a copy for the next review, spaced by the grade ("Schedule
  // next review"); fails for an unknown id before anything is written.
  Result<TaskBlock> reviewAdaptive(const QString& id, AdaptiveGrade grade);

 private:
  // Writes count instances of the template, each interval days (24-hour steps) after the last.
  Result<TaskBlocks> generateRecurrenceInstances(const TaskBlock& templateTask,
                                                 const QString& recurrenceId, int interval,
                                                 int count);
  // Replaces the series' upcoming instances by one per start time, or ends the repeat when the
  // rule text is none.
  Status applyPatternRecurrence(const TaskBlock& task, const QList<QDateTime>& starts,
                                const std::optional<QString>& ruleText,
                                const std::optional<QString>& ruleLabel);
  // Deletes for good the series' upcoming members other than the task.
  Status dropUpcomingInstances(const TaskBlock& task);

 public:
  // ============ Habits, stacks and streaks (HabitStoreHabits.cpp) ============

  struct StackSummary {
    int members = 0;
    HabitStack stack;
    int streak = 0;
  };
  struct BestStreak {
    int streak = 0;
    QString title;
  };
  struct WeeklyProgress {
    int done = 0;
    int target = 0;
  };
  // A stack row, then each task joined to it as its own "Add to stack" step.
  Result<HabitStack> createStack(const QString& name, const QStringList& taskIds);
  Result<std::optional<TaskBlock>> addToStack(const QString& stackId, const QString& taskId);
  Result<std::optional<TaskBlock>> removeFromStack(const QString& taskId);
  // Unties the stack's tasks (no step) and deletes the row, leaving a tombstone.
  Status deleteStack(const QString& stackId);
  Result<TaskBlocks> blocksInStack(const QString& stackId);
  // Every stack row.
  Result<HabitStacks> getAllStacks();
  Result<std::vector<StackSummary>> stackSummaries();
  // Current streaks of a series or a streak group; with the grace switch on, every 7 completions
  // earn one forgiven miss.
  Result<int> computeStreak(const QString& recurrenceId);
  Result<int> computeStreakForGroup(const QString& streakGroupId);
  Result<int> combinedTaskStreak();
  Result<std::optional<BestStreak>> bestStreak();
  // Weeks in a row, back from this one, in which the task's series met its weekly target.
  Result<int> weeklyStreak(const QString& id);
  // A target of 0 or less clears it; written on every live instance of the series. No step.
  Status setWeeklyTarget(const QString& id, int target);
  Result<std::optional<WeeklyProgress>> weeklyProgress(
      const QString& id, const std::optional<QDateTime>& at = std::nullopt);
  Result<int> repeatCompletionCount();

 private:
  Result<bool> graceEnabled();
  Result<int> streakOf(const Result<TaskBlocks>& instances);
  // The series' live instances, or the task alone when it has no series.
  Result<TaskBlocks> seriesOrSelf(const TaskBlock& task);
  // Calls visit with the first title and current streak of each series, then of each streak
  // group, that holds one of the user's own tasks, each kind in order of its first own member.
  Status forEachStreakFamily(const std::function<void(const QString&, int)>& visit);

 public:
  // ============ Statistics, insights and recap (HabitStoreStatistics.cpp) ============

  // Read-only figures over the user's own tasks (live, on no shared lane), in local days.
  // The room voice notes take is voiceStorageUsage (VoiceStorageUsage.h): it reads folders.
  Result<std::vector<DayActivity>> dailyActivity(int days = 28);
  Result<InsightDuration> focusedTodayDuration();
  Result<std::vector<LaneBreakdown>> trackBreakdown();
  // Over all live tasks.
  Result<std::optional<TaskBlock>> lastCompleted();
  Result<TaskBlocks> onThisDay();
  Result<std::optional<BestDay>> personalBest();
  // Over all live tasks.
  Result<TaskBlocks> chronicallyPushed(int threshold = 4);
  static int rescheduleCount(const TaskBlock& task);
  Result<InsightDuration> scheduledLoadOn(const QDateTime& day);
  Result<std::optional<double>> consistencyRatio();
  Result<InsightDuration> totalFocusedDuration();
  // The figures over every task beside the day figures: the user's own worked time, consistency and streak-earning completions (as
  // totalFocusedDuration, consistencyRatio and repeatCompletionCount give them), the task
  // finished last of all (lastCompleted) and today's lanes (trackBreakdown).
  struct TaskFigures {
    InsightDuration totalFocused{0};
    std::optional<double> consistency;
    int repeatCompletions = 0;
    std::optional<TaskBlock> lastCompleted;
    std::vector<LaneBreakdown> lanes;
  };
  Result<TaskFigures> taskFigures();
  // The figures of the last day, week or month beside the lifetime totals; the highlights are the
  // chosen finished tasks in order, or the longest-worked ones.
  Result<Recap> buildRecap(RecapPeriod period,
                           const std::optional<QStringList>& highlightIds = std::nullopt);

  // The scheduled tasks finished missed, and the tasks in the tray: counted over every live task.
  Result<int> missedCount();
  Result<int> waitingCount();

 private:
  // What the figures over the whole history keep between reads; made on first use.
  HistoryDigest& historyDigest();
  // The lanes, kept likewise, and the ids of those of shared spaces among them.
  Result<const std::vector<Track>*> keptLanes();
  Result<QStringList> sharedLanes();
  Result<RecapLifetime> recapLifetime(const QStringList& sharedLanes, const QDateTime& at);
  // The last-completed task, today's lanes, and the counts and worked time over the user's own
  // tasks, each from a read of only the rows and columns it needs.
  Result<std::optional<TaskBlock>> lastCompletedOf();
  Result<std::vector<LaneBreakdown>> trackBreakdownOf(const std::vector<Track>& lanes,
                                                      const QStringList& sharedLanes,
                                                      const QDateTime& at);
  Result<InsightCounts> insightCountsOf(const QStringList& sharedLanes, const QDateTime& at);
  Result<InsightDuration> totalFocusedOf(const QStringList& sharedLanes);

  std::unique_ptr<HistoryDigest> historyDigest_;
  std::unique_ptr<KeptRows<Track>> keptLanes_;
};

}  // namespace nolvex
