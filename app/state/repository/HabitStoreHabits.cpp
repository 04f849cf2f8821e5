/*
 * Works out streaks, weekly targets and stack membership from the instances of a series or streak
 * group. A stack's id is stored in its members' streakGroupId, so stack and streak group reads
 * share one query. Streaks of a single family go through streakOf; the combined and best streaks
 * go through forEachStreakFamily, which reads the members once, has streakFamiliesOf sort them and
 * hands each result to a callback. Both paths let graceEnabled choose the streak rule. Weekly
 * figures use seriesOrSelf, so a task without a series counts alone.
 */
#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/SavedListQueries.h"
#include "models/habits/Streaks.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/dates/WeekStart.h"

namespace nolvex {

namespace {

// The instances of one series or streak group, by start, and the title of the first.
struct StreakFamily {
  QString firstTitle;
  std::vector<Streaks::StreakInstance> instances;
};

// Each series, then each streak group, holding at least one of the user's own tasks, with all
// its members; each kind in order of its first own member.
std::vector<StreakFamily> streakFamiliesOf(const std::vector<SeriesMember>& members,
                                           const QStringList& sharedLanes) {
  const QSet<QString> shared(sharedLanes.begin(), sharedLanes.end());
  std::vector<StreakFamily> series;
  std::vector<StreakFamily> groups;
  QHash<QString, size_t> seriesAt;
  QHash<QString, size_t> groupAt;
  // Runs parallel to series: the index held in seriesAt finds both a family and its flag, so the
  // two vectors must grow together, as groups and groupsOwn must.
  std::vector<bool> seriesOwn;
  std::vector<bool> groupsOwn;
  const auto join = [](std::vector<StreakFamily>& families, QHash<QString, size_t>& at,
                       std::vector<bool>& own, const QString& id, const SeriesMember& member,
                       bool mine) {
    auto found = at.constFind(id);
    if (found == at.constEnd()) {
      // The size before the push is the new family's index. Indexes are kept rather than pointers
      // because push_back may move the vector's elements.
      found = at.insert(id, families.size());
      families.push_back({member.title, {}});
      own.push_back(false);
    }
    families[*found].instances.push_back({member.start, BlockStateX::fromName(member.state)});
    if (mine) own[*found] = true;
  };
  // A family's place is that of its first own member.
  std::vector<size_t> seriesOrder;
  std::vector<size_t> groupOrder;
  // The order of the input decides the first title and each family's place. A member with both a
  // series and a streak group joins one family of each kind.
  for (const SeriesMember& member : members) {
    const bool mine = !shared.contains(member.trackId);
    if (member.recurrenceId) {
      // Must be read before join, which sets the flag. With a shared member of A, then an own
      // member of B, then an own member of A, the order becomes B, A, although A was created
      // first.
      const bool before = seriesAt.contains(*member.recurrenceId) &&
                          seriesOwn[seriesAt.value(*member.recurrenceId)];
      join(series, seriesAt, seriesOwn, *member.recurrenceId, member, mine);
      if (mine && !before) seriesOrder.push_back(seriesAt.value(*member.recurrenceId));
    }
    if (member.streakGroupId) {
      const bool before = groupAt.contains(*member.streakGroupId) &&
                          groupsOwn[groupAt.value(*member.streakGroupId)];
      join(groups, groupAt, groupsOwn, *member.streakGroupId, member, mine);
      if (mine && !before) groupOrder.push_back(groupAt.value(*member.streakGroupId));
    }
  }
  std::vector<StreakFamily> ordered;
  // Families without an own member never got into the order lists and fall away here. Each index
  // was added once, when its flag first turned true, so no family is moved out twice.
  for (size_t index : seriesOrder) ordered.push_back(std::move(series[index]));
  for (size_t index : groupOrder) ordered.push_back(std::move(groups[index]));
  return ordered;
}

}  // namespace

Result<HabitStack> HabitStore::createStack(const QString& name, const QStringList& taskIds) {
  HabitStack stack;
  stack.id = newId();
  stack.name = name;
  stack.createdAt = now();
  // The row is saved before the joins, so each addToStack points at a stack that is already
  // stored.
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
  // Untying the members and deleting the row share one transaction. The members are written
  // directly with upsertBlock instead of mutate, which is what keeps this from recording a step
  // for each task.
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
    // One read serves both figures: the member count is its size, and streakOf takes the same
    // result instead of querying again.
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
  // With no stats row stored, grace counts as off.
  return Result<bool>::success(stats.value() && (*stats)->streakGraceEnabled);
}

// Takes the whole Result so callers can pass a query straight in; a failed read comes back as this
// method's failure, not as a streak of 0.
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
  // Adds up per family, not per task: a series at 3 and a streak group at 5 give 8, even if some
  // task belongs to both.
  const Status walked = forEachStreakFamily([&](const QString&, int streak) { total += streak; });
  if (!walked) return Result<int>::failure(walked.error());
  return Result<int>::success(total);
}

Result<std::optional<HabitStore::BestStreak>> HabitStore::bestStreak() {
  using Outcome = Result<std::optional<BestStreak>>;
  std::optional<BestStreak> best;
  const Status walked = forEachStreakFamily([&](const QString& firstTitle, int streak) {
    // Only a strictly longer streak replaces the best, so the earlier family wins a tie: 4, 6, 6
    // gives the title of the first 6. If none reaches 1, the result stays empty.
    if (streak < 1 || (best && streak <= best->streak)) return;
    best = BestStreak{streak, firstTitle};
  });
  if (!walked) return Outcome::failure(walked.error());
  return Outcome::success(best);
}

Status HabitStore::forEachStreakFamily(const std::function<void(const QString&, int)>& visit) {
  // One narrow read of every series and group member serves every family.
  auto members = db_->getSeriesMembers();
  if (!members) return Status::failure(members.error());
  auto lanes = repository_.tasks().sharedLaneIds();
  if (!lanes) return Status::failure(lanes.error());
  auto grace = graceEnabled();
  if (!grace) return Status::failure(grace.error());
  // One moment is used for every family, so a walk that crosses midnight still judges them all by
  // the same day.
  const QDateTime at = now();
  for (StreakFamily& family : streakFamiliesOf(*members, *lanes)) {
    // Only the instances are moved out; firstTitle stays intact for the visit below.
    const int streak = *grace ? Streaks::withGrace(std::move(family.instances), at)
                              : Streaks::fromInstances(std::move(family.instances), at);
    visit(family.firstTitle, streak);
  }
  return Status::success();
}

Result<TaskBlocks> HabitStore::seriesOrSelf(const TaskBlock& task) {
  if (task.recurrenceId) return db_->getRecurrenceInstances(*task.recurrenceId);
  return Result<TaskBlocks>::success({task});
}

Result<int> HabitStore::weeklyStreak(const QString& id) {
  auto stored = db_->getBlock(id);
  if (!stored) return Result<int>::failure(stored.error());
  // An unknown id and a task without a target both give 0, not an error.
  if (!stored.value() || !(*stored)->weeklyTarget) return Result<int>::success(0);
  auto instances = seriesOrSelf(**stored);
  if (!instances) return Result<int>::failure(instances.error());
  return Result<int>::success(
      Streaks::weeklyStreak(*instances, static_cast<int>(*(*stored)->weeklyTarget), now()));
}

Status HabitStore::setWeeklyTarget(const QString& id, int target) {
  // The read and all writes share one transaction, so the target is set on the series as it was
  // read here.
  return db_->transaction([&]() -> Status {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    if (!stored.value()) return Status::success();
    auto affected = seriesOrSelf(**stored);
    if (!affected) return Status::failure(affected.error());
    for (TaskBlock task : *affected) {
      // Clearing is stored as no value, never as 0, because the weekly methods test whether a
      // target is present.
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
  // No value means there is no target to measure against, which differs from a progress of 0 done.
  if (!stored.value() || !(*stored)->weeklyTarget) return Outcome::success(std::nullopt);
  auto instances = seriesOrSelf(**stored);
  if (!instances) return Outcome::failure(instances.error());
  // The moment is first taken back to the start of its week, so any time within the same week asks
  // about that whole week.
  const int done = Streaks::completedInWeek(*instances, weekStart(at.value_or(now())));
  return Outcome::success(WeeklyProgress{done, static_cast<int>(*(*stored)->weeklyTarget)});
}

Result<int> HabitStore::repeatCompletionCount() {
  auto lanes = sharedLanes();
  if (!lanes) return Result<int>::failure(lanes.error());
  // The count is taken from the same insight counts that serve other statistics, with the shared
  // lanes passed along.
  auto counts = insightCountsOf(*lanes, now());
  if (!counts) return Result<int>::failure(counts.error());
  return Result<int>::success(counts->repeatCompletions);
}

Result<HabitStacks> HabitStore::getAllStacks() {
  return db_->getAllStacks();
}

}  // namespace nolvex
