#pragma once
// The streaks of a repeating series or streak group, counted over its instances: the plain run
// of completions, the run softened by earned graces, and the run of weeks meeting a target.

#include <QDateTime>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/task/TaskEnums.h"

namespace nolvex::Streaks {

// Every this many completions earn one forgiven miss when the grace switch is on.
inline constexpr int kCompletionsPerGrace = 7;

// What a streak reads of one instance.
struct StreakInstance {
  QDateTime start;
  BlockState state = BlockState::upcoming;
};

// Completed instances back from today, the latest first: instances after today and one still
// pending today are passed over, any other unfinished instance ends the run.
int fromInstances(std::vector<TaskBlock> instances, const QDateTime& now);
// The run from the earliest instance on, where a miss spends a grace in hand instead of ending it.
int withGrace(std::vector<TaskBlock> instances, const QDateTime& now);
// The same over the start and state of each instance alone.
int fromInstances(std::vector<StreakInstance> instances, const QDateTime& now);
int withGrace(std::vector<StreakInstance> instances, const QDateTime& now);
// Weeks (Monday to Sunday, local) in a row, back from the current one, in which at least target
// instances were completed; the current week does not break the run while it falls short.
int weeklyStreak(const std::vector<TaskBlock>& instances, int target, const QDateTime& now);
// Completed instances starting within the week from weekStart (seven calendar days).
int completedInWeek(const std::vector<TaskBlock>& instances, const QDateTime& weekStart);

}  // namespace nolvex::Streaks
