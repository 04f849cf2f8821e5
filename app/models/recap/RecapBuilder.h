#pragma once
// Builds the figures of a recap from the user's tasks: the period's tasks, consistency grid,
// highlights and top title beside the lifetime totals.

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/recap/Recap.h"

namespace nolvex {

// tasks: the user's own live tasks, earliest start first; bestStreak: the best current streak
// (0 when none). Sealed tasks are left out of every figure.
Recap buildRecapOf(const std::vector<TaskBlock>& tasks, RecapPeriod period,
                   const std::optional<QStringList>& highlightIds, int bestStreak,
                   const QDateTime& now);

}  // namespace nolvex
