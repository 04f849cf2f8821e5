#pragma once
// Builds the figures of a recap from the user's tasks: the period's tasks, consistency grid,
// highlights and top title beside the lifetime totals.

#include <QDateTime>
#include <QStringList>
#include <chrono>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/recap/Recap.h"

namespace nolvex {

// The lifetime figures of a recap, over the user's tasks without a seal in force.
struct RecapLifetime {
  int finished = 0;
  // The worked time of every such task.
  std::chrono::microseconds focused{0};
  // Scheduled tasks outside focus sessions, completed or missed, and the earliest start of them.
  int done = 0;
  int missed = 0;
  std::optional<QDateTime> firstCounted;
};

// Counts one task into the lifetime figures.
void addToRecapLifetime(RecapLifetime& lifetime, const TaskBlock& task);

// periodTasks: the user's own scheduled tasks without a seal in force starting inside the
// period (from the first day's midnight to the midnight after today), earliest start first.
Recap buildRecapFrom(const std::vector<TaskBlock>& periodTasks, const RecapLifetime& lifetime,
                     RecapPeriod period, const std::optional<QStringList>& highlightIds,
                     int bestStreak, const QDateTime& now);

// tasks: the user's own live tasks, earliest start first; bestStreak: the best current streak
// (0 when none). Sealed tasks are left out of every figure.
Recap buildRecapOf(const std::vector<TaskBlock>& tasks, RecapPeriod period,
                   const std::optional<QStringList>& highlightIds, int bestStreak,
                   const QDateTime& now);

}  // namespace nolvex
