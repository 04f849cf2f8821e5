/*
 * Splits the rows into two lists of pointers, passing over deleted ones, then sorts the scheduled
 * list and cuts it to the limit.
 */
#include "models/export/TimelinePrintout.h"

#include <algorithm>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

TimelinePrintout printedInTimeline(const std::vector<TaskBlock>& tasks) {
  TimelinePrintout printout;
  for (const TaskBlock& task : tasks) {
    if (task.deleted) continue;
    (task.unscheduled ? printout.unscheduled : printout.scheduled).push_back(&task);
  }
  // Tasks that start at the same instant keep the order they came in.
  std::stable_sort(printout.scheduled.begin(), printout.scheduled.end(),
                   [](const TaskBlock* a, const TaskBlock* b) { return a->start < b->start; });
  // The count is taken after sorting, so the cut drops the latest starts: 2003 scheduled rows keep
  // the earliest 2000 and set scheduledBeyondLimit to 3.
  const auto count = static_cast<int>(printout.scheduled.size());
  if (count > kTimelinePdfTaskLimit) {
    printout.scheduledBeyondLimit = count - kTimelinePdfTaskLimit;
    printout.scheduled.resize(kTimelinePdfTaskLimit);
  }
  return printout;
}

}  // namespace nolvex
