/*
 * Finds the tasks under way at a given moment, either as a list sorted by end or as the single one
 * ending first. Both searches share one test, so they agree on which tasks count.
 */
#include "models/task/ActiveBlocks.h"

#include <algorithm>

namespace nolvex {

bool isUnderWay(const TaskBlock& task, const QDateTime& at) {
  if (task.deleted || task.unscheduled) return false;
  if (task.state == QLatin1String("completed") || task.state == QLatin1String("cancelled")) {
    return false;
  }
  // The end is exclusive: of two back-to-back tasks, just the later one is under way at the shared
  // instant.
  return task.start <= at && at < task.end;
}

std::vector<TaskBlock> currentlyActiveBlocks(const std::vector<TaskBlock>& tasks,
                                             const QDateTime& at) {
  std::vector<TaskBlock> active;
  std::copy_if(tasks.begin(), tasks.end(), std::back_inserter(active),
               [&](const TaskBlock& task) { return isUnderWay(task, at); });
  std::stable_sort(active.begin(), active.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.end < b.end; });
  return active;
}

const TaskBlock* runningTaskIn(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const TaskBlock* running = nullptr;
  for (const TaskBlock& task : tasks) {
    // The strict comparison keeps the earlier row when ends are equal, matching the first entry of
    // currentlyActiveBlocks. The result points into the given vector.
    if (isUnderWay(task, now) && (!running || task.end < running->end)) running = &task;
  }
  return running;
}

}  // namespace nolvex
