/*
 * Reorders the day's tasks over the start times they already have, giving the heaviest task the
 * start whose hour has seen the most finished tasks. The starts and the tasks are sorted
 * separately and then joined by index, so each start is used once and none is invented. A task's
 * weight comes from its open steps, or from its focus flag when no open step has an effort.
 */
#include "models/palette/EnergyPlan.h"

#include <algorithm>
#include <numeric>

namespace nolvex {

namespace {

// None ranks with medium: a task whose effort is unknown is not treated as light.
int effortRank(TaskEffort effort) {
  switch (effort) {
    case TaskEffort::high:
      return 3;
    case TaskEffort::medium:
    case TaskEffort::none:
      return 2;
    case TaskEffort::low:
      return 1;
  }
  return 2;
}

}  // namespace

bool EnergyPlan::hasSuggestions() const {
  return std::any_of(moves.begin(), moves.end(), [](const EnergyMove& m) { return m.isChange(); });
}

TaskEffort EnergyPlan::effortOf(const TaskBlock& task, const QList<ChecklistItem>& steps) {
  TaskEffort best = TaskEffort::none;
  for (const ChecklistItem& step : steps) {
    // Compares by the declared order of TaskEffort, not by effortRank, so reordering the
    // enumerators changes which step wins.
    if (!step.done && step.effort > best) best = step.effort;
  }
  if (best != TaskEffort::none) return best;
  return task.highFocus ? TaskEffort::high : TaskEffort::none;
}

EnergyPlan EnergyPlan::build(const std::array<int, 24>& hourCounts,
                             const QHash<QString, QList<ChecklistItem>>& stepsByTask,
                             const QList<TaskBlock>& tasks) {
  EnergyPlan plan;
  plan.hourCounts = hourCounts;
  if (std::accumulate(hourCounts.begin(), hourCounts.end(), 0) < kMinCompletions ||
      tasks.size() < 2) {
    return plan;
  }
  QList<QDateTime> starts;
  for (const TaskBlock& task : tasks) starts.append(task.start);
  // Sorting by time first lets the stable sort keep hours with equal counts in time order: starts
  // at 9, 14 and 16 with counts 5, 5 and 8 come out as 16, 9, 14.
  std::sort(starts.begin(), starts.end());
  std::stable_sort(starts.begin(), starts.end(), [&](const QDateTime& a, const QDateTime& b) {
    return hourCounts[a.toLocalTime().time().hour()] > hourCounts[b.toLocalTime().time().hour()];
  });
  struct Weighed {
    TaskBlock task;
    TaskEffort effort;
  };
  QList<Weighed> weighed;
  for (const TaskBlock& task : tasks) {
    weighed.append({task, effortOf(task, stepsByTask.value(task.id))});
  }
  std::stable_sort(weighed.begin(), weighed.end(), [](const Weighed& a, const Weighed& b) {
    const int x = effortRank(a.effort);
    const int y = effortRank(b.effort);
    return x != y ? x > y : a.task.start < b.task.start;
  });
  for (qsizetype i = 0; i < weighed.size(); ++i) {
    const TaskBlock& task = weighed[i].task;
    plan.moves.append({task.id, task.title, task.start, starts[i], weighed[i].effort});
  }
  return plan;
}

}  // namespace nolvex
