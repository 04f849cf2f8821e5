#pragma once
// Habits read out of the tasks: which tasks are habits, and (as the area grows) their day-by-day
// marks, series and streaks.

#include "data/tables/TaskBlocks.h"

namespace nolvex {

class Habits {
 public:
  // True when one of the task's tags, trimmed and lower-cased, is "habit".
  static bool marks(const TaskBlock& task);
};

}  // namespace nolvex
