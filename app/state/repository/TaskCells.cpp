/*
 * Defines the reactive cells through which task rows, and answers drawn from them, reach their
 * watchers. Some are fed by a database watch, some ask the repository again after every task
 * change, and others are worked out from the task list that allBlocksProvider holds. The property
 * schema and the synced index each lean on a memo cell, so rows a change left alone need no new
 * decoding. Cells given kDropUnwatched are let go once nobody watches them, and their kept rows
 * with them.
 */
#include "state/repository/TaskCells.h"

#include <algorithm>
#include <memory>

#include "core/Clock.h"
#include "data/SavedListQueries.h"
#include "models/task/ClanTimelines.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/HabitStore.h"
#include "state/repository/LaneCells.h"
#include "state/repository/NameCount.h"
#include "state/repository/PageStore.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/RowMemo.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

// A family member that runs a repository query about its task after every task change.
template <class T, class Store>
auto perTaskQuery(Result<T> (Store::*query)(const QString&)) {
  // The class in the member pointer picks the store, which is fetched from the repository on each
  // run instead of being held. The id is copied into the inner function because that one runs
  // again after later changes, when the reference passed in may be gone.
  return [query](Ref& ref, Emitter<T> out, const QString& id) {
    askPerTaskChange<T>(ref, out, [query, id](TaskRepository& repository) {
      return (repository.store<Store>().*query)(id);
    });
  };
}

// A cell that runs a repository query after every task change.
template <class T, class Store>
auto everyChangeQuery(Result<T> (Store::*query)()) {
  // Works as perTaskQuery does, but without an id, so all watchers share one answer.
  return [query](Ref& ref, Emitter<T> out) {
    askPerTaskChange<T>(ref, out, [query](TaskRepository& repository) {
      return (repository.store<Store>().*query)();
    });
  };
}

// Reads the task, the stacks, the group's blocks and the group's streak, one after another, and
// stops at the first that fails. No value means an unknown task, a task without a group, or a
// group that no stack has.
Result<std::optional<HabitStore::StackSummary>> stackOf(TaskRepository& repository,
                                                        const QString& id) {
  using Answer = Result<std::optional<HabitStore::StackSummary>>;
  auto row = repository.tasks().getBlock(id);
  if (!row) return Answer::failure(row.error());
  if (!*row || !(*row)->streakGroupId) return Answer::success(std::nullopt);
  const QString group = *(*row)->streakGroupId;
  auto stacks = repository.habits().getAllStacks();
  if (!stacks) return Answer::failure(stacks.error());
  const auto stack = std::find_if(stacks->begin(), stacks->end(), [&](const HabitStack& candidate) {
    return candidate.id == group;
  });
  // The group id on a task may match no stack; that is answered as no stack, not as an error.
  if (stack == stacks->end()) return Answer::success(std::nullopt);
  auto members = repository.habits().blocksInStack(group);
  if (!members) return Answer::failure(members.error());
  auto streak = repository.habits().computeStreakForGroup(group);
  if (!streak) return Answer::failure(streak.error());
  return Answer::success(
      HabitStore::StackSummary{static_cast<int>(members->size()), *stack, *streak});
}

}  // namespace

// Follows a single row by its id and passes each emission on unchanged.
const Family<StreamCell<std::optional<TaskBlock>>, QString> blockStreamProvider{
    "blockStreamProvider",
    [](Ref& ref, Emitter<std::optional<TaskBlock>> out, const QString& id) {
      feedFromWatch<std::optional<TaskBlock>, std::optional<TaskBlock>>(
          ref, out,
          [id](TaskRepository& repository, WatchReceiver<std::optional<TaskBlock>> receiver) {
            return repository.tasks().watchBlock(id, std::move(receiver));
          },
          keepAsIs);
    },
    kDropUnwatched};

// The query runs again after a change to any task, not just this one, since a link to this task is
// written in another task's row.
const Family<StreamCell<TaskBlocks>, QString> backlinksProvider{
    "backlinksProvider", perTaskQuery<TaskBlocks>(&PageStore::backlinksTo), kDropUnwatched};
const Family<StreamCell<TaskBlocks>, QString> outboundLinksProvider{
    "outboundLinksProvider", perTaskQuery<TaskBlocks>(&PageStore::outboundLinksOf), kDropUnwatched};
const Family<StreamCell<TaskBlocks>, QString> recurrenceFamilyProvider{
    "recurrenceFamilyProvider", perTaskQuery<TaskBlocks>(&HabitStore::recurrenceFamily),
    kDropUnwatched};
const Family<StreamCell<std::array<double, 7>>, QString> weekdayPatternProvider{
    "weekdayPatternProvider", perTaskQuery<std::array<double, 7>>(&HabitStore::weekdayPattern),
    kDropUnwatched};

// Has its own function because the summary joins several reads, where perTaskQuery can run just
// one store method.
const Family<StreamCell<std::optional<HabitStore::StackSummary>>, QString> stackForBlockProvider{
    "stackForBlockProvider",
    [](Ref& ref, Emitter<std::optional<HabitStore::StackSummary>> out, const QString& id) {
      askPerTaskChange<std::optional<HabitStore::StackSummary>>(
          ref, out, [id](TaskRepository& repository) { return stackOf(repository, id); });
    },
    kDropUnwatched};

// No kDropUnwatched is given here, unlike for the full list below.
const StreamCell<TaskBlocks> unscheduledProvider{"unscheduledProvider",
                                                 watching(&TaskStore::watchUnscheduled)};

// Dropped when nobody watches: while alive it keeps every task and reads again only the rows
// each change names.
const StreamCell<SharedTaskList> allBlocksProvider{
    "allBlocksProvider", watching(&TaskStore::watchAll), kDropUnwatched};

const StreamCell<TaskBlocks> deletedBlocksProvider{
    "deletedBlocksProvider", watching(&TaskStore::watchDeletedBlocks), kDropUnwatched};

const StreamCell<SharedTaskList> personalBlocksProvider{
    "personalBlocksProvider",
    [](Ref& ref, Emitter<SharedTaskList> out) {
      // Both cells are watched, so a change of either the tasks or the lanes builds the list
      // again. Nothing is emitted until both have a value, so a watcher never gets a list sorted
      // out without the lanes.
      const auto& tasks = ref.watch(allBlocksProvider);
      const auto& lanes = ref.watch(tracksProvider);
      if (tasks.hasValue() && lanes.hasValue()) {
        out.value(ClanTimelines::personal(tasks.value(), lanes.value()));
      }
    },
    kDropUnwatched};

// Names are counted across all tasks, so any task change may alter the answer and the query runs
// after each.
const StreamCell<QList<NameCount>> tagsInUseProvider{
    "tagsInUseProvider", everyChangeQuery<QList<NameCount>>(&TaskFieldStore::tagsInUse)};
const StreamCell<QList<NameCount>> propertyNamesInUseProvider{
    "propertyNamesInUseProvider",
    everyChangeQuery<QList<NameCount>>(&TaskFieldStore::propertyNamesInUse)};

namespace {

// Each task's decoded fields, kept while the field kinds are watched.
const Cell<std::shared_ptr<RowMemo<QList<TaskProperty>>>> taskFieldsMemoProvider{
    "taskFieldsMemoProvider",
    [](Ref&) { return std::make_shared<RowMemo<QList<TaskProperty>>>(); }, kDropUnwatched};

// Each task's blocks that may be synced sources, kept while the index is watched.
const Cell<std::shared_ptr<RowMemo<QList<PageBlockHome>>>> taskSourcesMemoProvider{
    "taskSourcesMemoProvider",
    [](Ref&) { return std::make_shared<RowMemo<QList<PageBlockHome>>>(); }, kDropUnwatched};

}  // namespace

// Only the tasks a change wrote are decoded again: the others are shared with the last list.
// Dropped when nobody watches, so that it lets go of every task too.
const Cell<PropertySchema> propertySchemaProvider{
    "propertySchemaProvider", [](Ref& ref) {
      const auto& tasks = ref.watch(allBlocksProvider);
      // The memo is watched instead of just read: with kDropUnwatched it could otherwise be
      // dropped between two runs, and every task would be decoded anew.
      const auto memo = ref.watch(taskFieldsMemoProvider);
      // Until the first task list arrives, watchers get an empty schema.
      if (!tasks.hasValue()) return PropertySchema{};
      QList<QList<TaskProperty>> fields;
      fields.reserve(qsizetype(tasks.value().size()));
      // The callback gets the fields of each task, whether just decoded or kept from the last run,
      // so the schema is always built from the whole list.
      memo->over(tasks.value(), &TaskBlockX::properties,
                 [&](const TaskBlock&, const QList<TaskProperty>& taskFields) {
                   fields.append(taskFields);
                 });
      return PropertySchema::from(fields);
    },
    kDropUnwatched};

// As SyncedBlocks::index, reading again only the pages of the tasks a change wrote; dropped
// when nobody watches.
const Cell<SyncedIndex> syncedIndexProvider{
    "syncedIndexProvider", [](Ref& ref) {
      const auto& tasks = ref.watch(allBlocksProvider);
      const auto memo = ref.watch(taskSourcesMemoProvider);
      // The clock is read, not watched, so passing time alone does not build the index again; the
      // moment is taken once so that all tasks in a run are judged by the same one.
      const QDateTime now = ref.read(clockProvider)->now();
      SyncedIndex found;
      if (!tasks.hasValue()) return found;
      memo->over(tasks.value(), &SyncedBlocks::sourcesOf,
                 [&](const TaskBlock& task, const QList<PageBlockHome>& sources) {
                   // The seal is tested here and not in the memoised function, because it depends
                   // on the time as well as the row: a kept result would go on giving the answer
                   // of an earlier moment.
                   if (TaskBlockX::isSealedAt(task, now)) return;
                   // Each block is entered under its own id together with its home, so a source
                   // can be found without knowing its task.
                   for (const PageBlockHome& home : sources) found.insert(home.block.id, home);
                 });
      return found;
    },
    kDropUnwatched};

// Starts with no id and holds one at most, so setting another replaces the first. The value lives
// in this cell alone and is not read from the database.
const StateCell<std::optional<QString>> unlockedActiveTaskIdProvider{
    "unlockedActiveTaskIdProvider", [](Ref&) { return std::optional<QString>(); }};

}  // namespace nolvex
