#pragma once
// The encouraging moments of a running task that the playhead's pill shows as now passes them.

#include <QString>
#include <vector>

#include "models/timeline/Instant.h"

namespace nolvex {

struct PlayheadMilestone {
  Instant at;
  QString text;

  bool operator==(const PlayheadMilestone&) const = default;
};

// "Started", a quarter "in", "Halfway there", a quarter "left" (only before the fifteen-minute
// mark) and "15 minutes left — let's go" (tasks over 15 minutes), in time order; of two within
// three minutes of each other only the later stays. Empty for a task without a positive length.
std::vector<PlayheadMilestone> milestonesFor(Instant start, Instant end);

}  // namespace nolvex
