/*
 * Scans the list once, skipping tasks that don't qualify and keeping the best so far.
 */
#include "widgets/timeline/RunningTask.h"

namespace nolvex {

const TaskBlock* runningTaskIn(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const TaskBlock* running = nullptr;
  for (const TaskBlock& task : tasks) {
    if (task.deleted || task.unscheduled) continue;
    if (task.state == QLatin1String("completed") || task.state == QLatin1String("cancelled"))
      continue;
    if (!(task.start <= now && now < task.end)) continue;
    // Points into the caller's vector, so the result is valid only while that element stays in
    // place.
    if (!running || task.end < running->end) running = &task;
  }
  return running;
}

}  // namespace nolvex
