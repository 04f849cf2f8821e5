#pragma once
// Tasks per local day, for the density strip of a far-zoomed timeline and the month view.

#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/timeline/Instant.h"

namespace nolvex {

struct DayDensity {
  Instant day;    // local midnight of the calendar day
  int total;      // tasks starting on that day
  int completed;  // of those, the completed ones

  // Six or more tasks make a full day.
  double intensity() const;
  bool operator==(const DayDensity&) const = default;
};

// One entry per local day on which a task that is neither deleted nor unscheduled starts, in
// day order.
std::vector<DayDensity> buildDayDensities(const std::vector<TaskBlock>& tasks);

}  // namespace nolvex
