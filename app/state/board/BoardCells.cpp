#include "state/board/BoardCells.h"

#include <QSet>
#include <memory>

#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/RepositoryFeeds.h"

namespace nolvex {

const StreamCell<BoardItems> boardItemsProvider{
    "boardItemsProvider", [](Ref& ref, Emitter<BoardItems> out) {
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
      auto repository = ref.watch(taskRepositoryProvider);
      auto watch = std::make_shared<DatabaseWatch>(repository->boards().watchBoardConnections(
          [out, repository, blockId](Result<BoardConnections> all) {
            if (!all) return out.error(all.error());
            auto cards = repository->boards().boardItems(blockId);
            if (!cards) return out.error(cards.error());
            QSet<QString> onBoard;
            for (const BoardItem& card : cards.value()) onBoard.insert(card.id);
            BoardConnections kept;
            for (const BoardConnection& connection : all.value()) {
              if (onBoard.contains(connection.fromItemId) && onBoard.contains(connection.toItemId)) {
                kept.push_back(connection);
              }
            }
            out.value(std::move(kept));
          }));
      ref.onDispose([watch] { watch->cancel(); });
    },
    kDropUnwatched};

const BoardItems* currentBoardItems(Container& container) {
  const auto& items = container.read(boardItemsProvider);
  if (items.status() != AsyncValue<BoardItems>::Status::Data) return nullptr;
  return &items.value();
}

}  // namespace nolvex
