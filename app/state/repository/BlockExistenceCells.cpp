#include "state/repository/BlockExistenceCells.h"

#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

// Feeds a cell from every list of live tasks, turned into the cell's value.
template <class T, class Convert>
void fromAllBlocks(Ref& ref, Emitter<T> out, Convert convert) {
  feedFromWatch<T, TaskBlocks>(
      ref, out,
      [](TaskRepository& repository, WatchReceiver<TaskBlocks> receiver) {
        return repository.tasks().watchAll(std::move(receiver));
      },
      std::move(convert));
}

}  // namespace

const StreamCell<QSet<QString>> existingBlockIdsProvider{
    "existingBlockIdsProvider",
    [](Ref& ref, Emitter<QSet<QString>> out) {
      fromAllBlocks<QSet<QString>>(ref, out, [](const TaskBlocks& blocks) {
        QSet<QString> ids;
        for (const TaskBlock& block : blocks) ids.insert(block.id);
        return ids;
      });
    },
    CellOptions{.autoDispose = true}};

const StreamCell<bool> hasAnyBlocksProvider{
    "hasAnyBlocksProvider",
    [](Ref& ref, Emitter<bool> out) {
      fromAllBlocks<bool>(ref, out, [](const TaskBlocks& blocks) { return !blocks.empty(); });
    },
    CellOptions{.autoDispose = true}};

const StreamCell<QSet<QString>> blocksWithBoardsProvider{
    "blocksWithBoardsProvider", watching(&TaskStore::watchBlocksWithBoards),
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
