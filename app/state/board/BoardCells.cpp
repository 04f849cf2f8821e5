/*
 * Feeds cells from the repository's live board queries: cards and connections, each for the open
 * board or the whole planner and for a single task. A cell opens its watch through feedFromWatch,
 * which passes every result on unchanged. Data flows one way, so nothing here writes cards or
 * connections.
 */
#include "state/board/BoardCells.h"

#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

const StreamCell<BoardItems> boardItemsProvider{
    "boardItemsProvider", [](Ref& ref, Emitter<BoardItems> out) {
      // Watched, not just read: opening another board runs this function again with the new id,
      // and the old board's query is not reused.
      const std::optional<QString> blockId = ref.watch(openBoardBlockProvider);
      feedFromWatch<BoardItems, BoardItems>(
          ref, out,
          [blockId](TaskRepository& repository, WatchReceiver<BoardItems> receiver) {
            return repository.boards().watchBoardItems(blockId, std::move(receiver));
          },
          keepAsIs);
    }};

const StreamCell<BoardConnections> boardConnectionsProvider{
    "boardConnectionsProvider", watching(&BoardStore::watchBoardConnections)};

// The key is a plain task id, so the global board, which has none, is reached only through
// boardItemsProvider.
const Family<StreamCell<BoardItems>, QString> boardItemsForBlockProvider{
    "boardItemsForBlockProvider",
    [](Ref& ref, Emitter<BoardItems> out, const QString& blockId) {
      feedFromWatch<BoardItems, BoardItems>(
          ref, out,
          [blockId](TaskRepository& repository, WatchReceiver<BoardItems> receiver) {
            return repository.boards().watchBoardItems(blockId, std::move(receiver));
          },
          keepAsIs);
    },
    kDropUnwatched};

const Family<StreamCell<BoardConnections>, QString> boardConnectionsForBlockProvider{
    "boardConnectionsForBlockProvider",
    [](Ref& ref, Emitter<BoardConnections> out, const QString& blockId) {
      feedFromWatch<BoardConnections, BoardConnections>(
          ref, out,
          [blockId](TaskRepository& repository, WatchReceiver<BoardConnections> receiver) {
            return repository.boards().watchBoardConnectionsOn(blockId, std::move(receiver));
          },
          keepAsIs);
    },
    kDropUnwatched};

const BoardItems* currentBoardItems(Container& container) {
  const auto& items = container.read(boardItemsProvider);
  // The pointer leads into the cell's own value, so use it at once and don't keep it across later
  // changes.
  if (items.status() != AsyncValue<BoardItems>::Status::Data) return nullptr;
  return &items.value();
}

}  // namespace nolvex
