#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "models/habits/Streaks.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/dates/WeekStart.h"

namespace nolvex {

namespace {

// The distinct series ids, then the distinct streak group ids, each in order of first appearance.
std::pair<QStringList, QStringList> seriesAndGroups(const TaskBlocks& tasks) {
  QStringList series;
  QStringList groups;
  for (const TaskBlock& task : tasks) {
    if (task.recurrenceId && !series.contains(*task.recurrenceId))
      series.append(*task.recurrenceId);
    if (task.streakGroupId && !groups.contains(*task.streakGroupId)) {
      groups.append(*task.streakGroupId);
    }
  }
  return {series, groups};
}

}  // namespace

Result<HabitStack> HabitStore::createStack(const QString& name, const QStringList& taskIds) {
  HabitStack stack;
  stack.id = newId();
  stack.name = name;
  stack.createdAt = now();
  if (Status saved = db_->upsertStack(stack.toCompanion()); !saved) {
    return Result<HabitStack>::failure(saved.error());
  }
  for (const QString& id : taskIds) {
    auto joined = addToStack(stack.id, id);
    if (!joined) return Result<HabitStack>::failure(joined.error());
  }
  return Result<HabitStack>::success(stack);
}

Result<std::optional<TaskBlock>> HabitStore::addToStack(const QString& stackId,
                                                        const QString& taskId) {
  return mutate(
      taskId,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.streakGroupId = stackId;
        return copy;
      },
      QStringLiteral("Add to stack"));
}

Result<std::optional<TaskBlock>> HabitStore::removeFromStack(const QString& taskId) {
  return mutate(
      taskId,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.streakGroupId.reset();
        return copy;
      },
      QStringLiteral("Remove from stack"));
}

Status HabitStore::deleteStack(const QString& stackId) {
  return db_->transaction([&]() -> Status {
    auto members = db_->getStreakGroupInstances(stackId);
    if (!members) return Status::failure(members.error());
    for (TaskBlock task : *members) {
      task.streakGroupId.reset();
      if (Status saved = db_->upsertBlock(task.toCompanion()); !saved) return saved;
    }
    return db_->deleteStackRow(stackId);
  });
}

Result<TaskBlocks> HabitStore::blocksInStack(const QString& stackId) {
  return db_->getStreakGroupInstances(stackId);
}

Result<std::vector<HabitStore::StackSummary>> HabitStore::stackSummaries() {
  using Outcome = Result<std::vector<StackSummary>>;
  auto stacks = db_->getAllStacks();
  if (!stacks) return Outcome::failure(stacks.error());
  std::vector<StackSummary> summaries;
  for (const HabitStack& stack : *stacks) {
    auto members = blocksInStack(stack.id);
    if (!members) return Outcome::failure(members.error());
    auto streak = streakOf(members);
    if (!streak) return Outcome::failure(streak.error());
    summaries.push_back({static_cast<int>(members->size()), stack, *streak});
  }
  return Outcome::success(std::move(summaries));
}

Result<bool> HabitStore::graceEnabled() {
  auto stats = db_->getAppStats();
  if (!stats) return Result<bool>::failure(stats.error());
  return Result<bool>::success(stats.value() && (*stats)->streakGraceEnabled);
}

Result<int> HabitStore::streakOf(const Result<TaskBlocks>& instances) {
  if (!instances) return Result<int>::failure(instances.error());
  auto grace = graceEnabled();
  if (!grace) return Result<int>::failure(grace.error());
  return Result<int>::success(*grace ? Streaks::withGrace(*instances, now())
                                     : Streaks::fromInstances(*instances, now()));
}

Result<int> HabitStore::computeStreak(const QString& recurrenceId) {
  return streakOf(db_->getRecurrenceInstances(recurrenceId));
}

Result<int> HabitStore::computeStreakForGroup(const QString& streakGroupId) {
  return streakOf(db_->getStreakGroupInstances(streakGroupId));
}

Result<int> HabitStore::combinedTaskStreak() {
  auto tasks = repository_.tasks().personalBlocks();
  if (!tasks) return Result<int>::failure(tasks.error());
  const auto [series, groups] = seriesAndGroups(*tasks);
  int total = 0;
  for (const QString& id : series) {
    auto streak = computeStreak(id);
    if (!streak) return streak;
    total += *streak;
  }
  for (const QString& id : groups) {
    auto streak = computeStreakForGroup(id);
    if (!streak) return streak;
    total += *streak;
  }
  return Result<int>::success(total);
}

Result<std::optional<HabitStore::BestStreak>> HabitStore::bestStreak() {
  using Outcome = Result<std::optional<BestStreak>>;
  auto tasks = repository_.tasks().personalBlocks();
  if (!tasks) return Outcome::failure(tasks.error());
  const auto [series, groups] = seriesAndGroups(*tasks);
  std::optional<BestStreak> best;
  const auto consider = [&](const Result<TaskBlocks>& instances) -> Status {
    auto streak = streakOf(instances);
    if (!streak) return Status::failure(streak.error());
    if (*streak < 1 || (best && *streak <= best->streak)) return Status::success();
    best = BestStreak{*streak, instances->empty() ? QString() : instances->front().title};
    return Status::success();
  };
  for (const QString& id : series) {
    if (Status seen = consider(db_->getRecurrenceInstances(id)); !seen) {
      return Outcome::failure(seen.error());
    }
  }
  for (const QString& id : groups) {
    if (Status seen = consider(db_->getStreakGroupInstances(id)); !seen) {
      return Outcome::failure(seen.error());
    }
  }
  return Outcome::success(best);
}

Result<TaskBlocks> HabitStore::seriesOrSelf(const TaskBlock& task) {
  if (task.recurrenceId) return db_->getRecurrenceInstances(*task.recurrenceId);
  return Result<TaskBlocks>::success({task});
}

Result<int> HabitStore::weeklyStreak(const QString& id) {
  auto stored = db_->getBlock(id);
  if (!stored) return Result<int>::failure(stored.error());
  if (!stored.value() || !(*stored)->weeklyTarget) return Result<int>::success(0);
  auto instances = seriesOrSelf(**stored);
  if (!instances) return Result<int>::failure(instances.error());
  return Result<int>::success(
      Streaks::weeklyStreak(*instances, static_cast<int>(*(*stored)->weeklyTarget), now()));
}

Status HabitStore::setWeeklyTarget(const QString& id, int target) {
  return db_->transaction([&]() -> Status {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    if (!stored.value()) return Status::success();
    auto affected = seriesOrSelf(**stored);
    if (!affected) return Status::failure(affected.error());
    for (TaskBlock task : *affected) {
      task.weeklyTarget = target > 0 ? std::optional<qint64>(target) : std::nullopt;
      task.updatedAt = now();
      if (Status saved = db_->upsertBlock(task.toCompanion()); !saved) return saved;
    }
    return Status::success();
  });
}

Result<std::optional<HabitStore::WeeklyProgress>> HabitStore::weeklyProgress(
    const QString& id, const std::optional<QDateTime>& at) {
  using Outcome = Result<std::optional<WeeklyProgress>>;
  auto stored = db_->getBlock(id);
  if (!stored) return Outcome::failure(stored.error());
  if (!stored.value() || !(*stored)->weeklyTarget) return Outcome::success(std::nullopt);
  auto instances = seriesOrSelf(**stored);
  if (!instances) return Outcome::failure(instances.error());
  const int done = Streaks::completedInWeek(*instances, weekStart(at.value_or(now())));
  return Outcome::success(WeeklyProgress{done, static_cast<int>(*(*stored)->weeklyTarget)});
}

Result<int> HabitStore::repeatCompletionCount() {
  auto tasks = repository_.tasks().personalBlocks();
  if (!tasks) return Result<int>::failure(tasks.error());
  const auto count = std::count_if(tasks->begin(), tasks->end(), [](const TaskBlock& task) {
    return TaskBlockX::blockState(task) == BlockState::completed &&
           (task.recurrenceId || task.streakGroupId);
  });
  return Result<int>::success(static_cast<int>(count));
}

Result<HabitStacks> HabitStore::getAllStacks() {
  return db_->getAllStacks();
}

}  // namespace nolvex
