/*
 * Feeds a collection's table through one cell per collection id, which reads the collection's row
 * and the rows filed under it again after each task change.
 */
#include "state/repository/CollectionCells.h"

#include "state/repository/PageStore.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

Result<SharedTaskList> collectionWithRows(TaskRepository& repository, const QString& id) {
  auto own = repository.tasks().getBlock(id);
  if (!own) return Result<SharedTaskList>::failure(own.error());
  auto rows = repository.store<PageStore>().rowsOf(id);
  if (!rows) return Result<SharedTaskList>::failure(rows.error());
  TaskBlocks tasks;
  tasks.reserve(rows->size() + 1);
  // A missing or deleted collection is left out without an error, and its rows still follow, so
  // the first entry need not be the collection itself.
  if (*own && !(*own)->deleted) tasks.push_back(std::move(**own));
  std::move(rows->begin(), rows->end(), std::back_inserter(tasks));
  return Result<SharedTaskList>::success(SharedTaskList(std::move(tasks)));
}

}  // namespace

const Family<StreamCell<SharedTaskList>, QString> collectionWithRowsProvider{
    "collectionWithRowsProvider",
    [](Ref& ref, Emitter<SharedTaskList> out, const QString& id) {
      askPerTaskChange<SharedTaskList>(
          ref, out, [id](TaskRepository& repository) { return collectionWithRows(repository, id); });
    },
    kDropUnwatched};

}  // namespace nolvex
