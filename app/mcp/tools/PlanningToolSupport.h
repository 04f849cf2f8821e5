#pragma once
// What the schedule and recurrence tool families share: the order of tasks that start together.

#include <QString>
#include <algorithm>
#include <optional>

#include "data/DatabaseWatch.h"
#include "data/TaskQueries.h"
#include "data/WatchReceiver.h"
#include "mcp/tools/TaskToolSupport.h"

namespace nolvex::PlanningTools {

// By start; tasks that start together in the order they were made, then by id, so a list never
// reshuffles between calls.
inline void sortByStartThenMade(TaskBlocks& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(), [](const TaskBlock& a, const TaskBlock& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
    return a.id < b.id;
  });
}

}  // namespace nolvex::PlanningTools
