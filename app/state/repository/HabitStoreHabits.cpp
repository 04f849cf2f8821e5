#include <QHash>
#include <QSet>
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

// Each series and streak group holding at least one of the user's own tasks, with all its
// members in the order read (by start); each kind in order of its first own member.
struct StreakFamilies {
  std::vector<TaskBlocks> series;
  std::vector<TaskBlocks> groups;
};

StreakFamilies streakFamiliesOf(const TaskBlocks& members, const QStringList& sharedLanes) {
  const QSet<QString> shared(sharedLanes.begin(), sharedLanes.end());
  QHash<QString, TaskBlocks> bySeries;
  QHash<QString, TaskBlocks> byGroup;
  QStringList seriesOrder;
  QStringList groupOrder;
  QSet<QString> seenSeries;
  QSet<QString> seenGroups;
  for (const TaskBlock& task : members) {
    const bool own = !shared.contains(task.trackId);
    if (task.recurrenceId) {
      bySeries[*task.recurrenceId].push_back(task);
      if (own && !seenSeries.contains(*task.recurrenceId)) {
        seenSeries.insert(*task.recurrenceId);
        seriesOrder << *task.recurrenceId;
      }
    }
    if (task.streakGroupId) {
      byGroup[*task.streakGroupId].push_back(task);
      if (own && !seenGroups.contains(*task.streakGroupId)) {
        seenGroups.insert(*task.streakGroupId);
        groupOrder << *task.streakGroupId;
      }
    }
  }
  StreakFamilies families;
  for (const QString& id : seriesOrder) families.series.push_back(bySeries.value(id));
  for (const QString& id : groupOrder) families.groups.push_back(byGroup.value(id));
  return families;
}

int streakOfFamily(const TaskBlocks& members, bool grace, const QDateTime& now) {
  return grace ? Streaks::withGrace(members, now) : Streaks::fromInstances(members, now);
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
  int total = 0;
  const Status walked = forEachStreakFamily([&](const TaskBlocks&, int streak) { total += streak; });
  if (!walked) return Result<int>::failure(walked.error());
  return Result<int>::success(total);
}

Result<std::optional<HabitStore::BestStreak>> HabitStore::bestStreak() {
  using Outcome = Result<std::optional<BestStreak>>;
  std::optional<BestStreak> best;
  const Status walked = forEachStreakFamily([&](const TaskBlocks& members, int streak) {
    if (streak < 1 || (best && streak <= best->streak)) return;
    best = BestStreak{streak, members.empty() ? QString() : members.front().title};
  });
  if (!walked) return Outcome::failure(walked.error());
  return Outcome::success(best);
}

Status HabitStore::forEachStreakFamily(
    const std::function<void(const TaskBlocks&, int)>& visit) {
  // One narrow read of every series and group member serves every family.
  auto members = db_->getSeriesMembers();
  if (!members) return Status::failure(members.error());
  auto lanes = repository_.tasks().sharedLaneIds();
  if (!lanes) return Status::failure(lanes.error());
  auto grace = graceEnabled();
  if (!grace) return Status::failure(grace.error());
  const QDateTime at = now();
  const StreakFamilies families = streakFamiliesOf(*members, *lanes);
  for (const TaskBlocks& family : families.series) visit(family, streakOfFamily(family, *grace, at));
  for (const TaskBlocks& family : families.groups) visit(family, streakOfFamily(family, *grace, at));
  return Status::success();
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
