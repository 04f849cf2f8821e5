#include "state/repository/TaskCells.h"

#include <algorithm>

#include "core/Clock.h"
#include "models/task/ClanTimelines.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/LaneCells.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

namespace {

// A family member that runs a repository query about its task after every task change.
template <class T>
auto perTaskQuery(Result<T> (TaskRepository::*query)(const QString&)) {
  return [query](Ref& ref, Emitter<T> out, const QString& id) {
    askPerTaskChange<T>(
        ref, out, [query, id](TaskRepository& repository) { return (repository.*query)(id); });
  };
}

// A cell that runs a repository query after every task change.
template <class T>
auto everyChangeQuery(Result<T> (TaskRepository::*query)()) {
  return [query](Ref& ref, Emitter<T> out) {
    askPerTaskChange<T>(ref, out,
                        [query](TaskRepository& repository) { return (repository.*query)(); });
  };
}

Result<std::optional<TaskRepository::StackSummary>> stackOf(TaskRepository& repository,
                                                            const QString& id) {
  using Answer = Result<std::optional<TaskRepository::StackSummary>>;
  auto row = repository.database().getBlock(id);
  if (!row) return Answer::failure(row.error());
  if (!*row || !(*row)->streakGroupId) return Answer::success(std::nullopt);
  const QString group = *(*row)->streakGroupId;
  auto stacks = repository.database().getAllStacks();
  if (!stacks) return Answer::failure(stacks.error());
  const auto stack = std::find_if(stacks->begin(), stacks->end(), [&](const HabitStack& candidate) {
    return candidate.id == group;
  });
  if (stack == stacks->end()) return Answer::success(std::nullopt);
  auto members = repository.blocksInStack(group);
  if (!members) return Answer::failure(members.error());
  auto streak = repository.computeStreakForGroup(group);
  if (!streak) return Answer::failure(streak.error());
  return Answer::success(
      TaskRepository::StackSummary{static_cast<int>(members->size()), *stack, *streak});
}

}  // namespace

const Family<StreamCell<std::optional<TaskBlock>>, QString> blockStreamProvider{
    "blockStreamProvider",
    [](Ref& ref, Emitter<std::optional<TaskBlock>> out, const QString& id) {
      feedFromWatch<std::optional<TaskBlock>, std::optional<TaskBlock>>(
          ref, out,
          [id](TaskRepository& repository, WatchReceiver<std::optional<TaskBlock>> receiver) {
            return repository.watchBlock(id, std::move(receiver));
          },
          keepAsIs);
    },
    kDropUnwatched};

const Family<StreamCell<TaskBlocks>, QString> backlinksProvider{
    "backlinksProvider", perTaskQuery<TaskBlocks>(&TaskRepository::backlinksTo), kDropUnwatched};
const Family<StreamCell<TaskBlocks>, QString> outboundLinksProvider{
    "outboundLinksProvider", perTaskQuery<TaskBlocks>(&TaskRepository::outboundLinksOf),
    kDropUnwatched};
const Family<StreamCell<TaskBlocks>, QString> recurrenceFamilyProvider{
    "recurrenceFamilyProvider", perTaskQuery<TaskBlocks>(&TaskRepository::recurrenceFamily),
    kDropUnwatched};
const Family<StreamCell<std::array<double, 7>>, QString> weekdayPatternProvider{
    "weekdayPatternProvider", perTaskQuery<std::array<double, 7>>(&TaskRepository::weekdayPattern),
    kDropUnwatched};

const Family<StreamCell<std::optional<TaskRepository::StackSummary>>, QString>
    stackForBlockProvider{
        "stackForBlockProvider",
        [](Ref& ref, Emitter<std::optional<TaskRepository::StackSummary>> out, const QString& id) {
          askPerTaskChange<std::optional<TaskRepository::StackSummary>>(
              ref, out, [id](TaskRepository& repository) { return stackOf(repository, id); });
        },
        kDropUnwatched};

const StreamCell<TaskBlocks> unscheduledProvider{"unscheduledProvider",
                                                 watching(&TaskRepository::watchUnscheduled)};

// Dropped when nobody watches: while alive it reads every task after each write.
const StreamCell<TaskBlocks> allBlocksProvider{"allBlocksProvider",
                                               watching(&TaskRepository::watchAll), kDropUnwatched};

const StreamCell<TaskBlocks> personalBlocksProvider{
    "personalBlocksProvider",
    [](Ref& ref, Emitter<TaskBlocks> out) {
      const auto& tasks = ref.watch(allBlocksProvider);
      const auto& lanes = ref.watch(tracksProvider);
      if (tasks.hasValue() && lanes.hasValue()) {
        out.value(ClanTimelines::personal(tasks.value(), lanes.value()));
      }
    },
    kDropUnwatched};

const StreamCell<QList<TaskRepository::NameCount>> tagsInUseProvider{
    "tagsInUseProvider",
    everyChangeQuery<QList<TaskRepository::NameCount>>(&TaskRepository::tagsInUse)};
const StreamCell<QList<TaskRepository::NameCount>> propertyNamesInUseProvider{
    "propertyNamesInUseProvider",
    everyChangeQuery<QList<TaskRepository::NameCount>>(&TaskRepository::propertyNamesInUse)};

const Cell<PropertySchema> propertySchemaProvider{"propertySchemaProvider", [](Ref& ref) {
                                                    const auto& tasks =
                                                        ref.watch(allBlocksProvider);
                                                    if (!tasks.hasValue()) return PropertySchema{};
                                                    QList<QList<TaskProperty>> fields;
                                                    for (const TaskBlock& task : tasks.value()) {
                                                      fields.append(TaskBlockX::properties(task));
                                                    }
                                                    return PropertySchema::from(fields);
                                                  }};

const Cell<SyncedIndex> syncedIndexProvider{"syncedIndexProvider", [](Ref& ref) {
                                              const auto& tasks = ref.watch(allBlocksProvider);
                                              return SyncedBlocks::index(
                                                  tasks.hasValue() ? tasks.value() : TaskBlocks{},
                                                  ref.read(clockProvider)->now());
                                            }};

const StateCell<std::optional<QString>> unlockedActiveTaskIdProvider{
    "unlockedActiveTaskIdProvider", [](Ref&) { return std::optional<QString>(); }};

}  // namespace nolvex
