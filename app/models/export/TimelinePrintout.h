#pragma once
// Which task rows the timeline PDF prints: scheduled ones by start, at most 2000, and the
// unscheduled ones in the given order; deleted rows never.

#include <vector>

namespace nolvex {

struct TaskBlock;

inline constexpr int kTimelinePdfTaskLimit = 2000;

struct TimelinePrintout {
  std::vector<const TaskBlock*> scheduled;    // earliest start first, at most the limit
  int scheduledBeyondLimit = 0;               // how many more the limit left out
  std::vector<const TaskBlock*> unscheduled;  // in the given order, not counted against it

  bool truncated() const { return scheduledBeyondLimit > 0; }
};

// The rows must outlive the result, which points into them.
TimelinePrintout printedInTimeline(const std::vector<TaskBlock>& tasks);

}  // namespace nolvex
