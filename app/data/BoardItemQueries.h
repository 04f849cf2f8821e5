#pragma once
// The reads, live query and writes over board_items (cards of the task boards and the moodboard),
// as members of AppDatabase.

#include <QString>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "data/tables/BoardItems.h"

namespace nolvex {

class AppDatabase;

using BoardItems = std::vector<BoardItem>;

// Which cards getBoardItems reads: those of one task's board (no block id: the moodboard, whose
// cards have none), or every card of every board.
struct BoardSelection {
  std::optional<QString> blockId;
  bool allBoards = false;
};

class BoardItemQueries {
 public:
  Result<std::optional<BoardItem>> getBoardItem(const QString& id);
  // The selected cards, by z.
  Result<BoardItems> getBoardItems(const BoardSelection& selection = {});
  // The cards of one board (none: the moodboard), by z.
  [[nodiscard]] DatabaseWatch watchBoardItems(const std::optional<QString>& blockId,
                                              WatchReceiver<BoardItems> receiver);
  Status upsertBoardItem(const BoardItemsCompanion& row);
  // Sets the present columns of that card; the number of rows changed.
  Result<int> updateBoardItemFields(const QString& id, const BoardItemsCompanion& fields);
  // In one transaction: the connections from or to the card, then the card, each leaving a
  // tombstone for cloud sync.
  Status deleteBoardItem(const QString& id);

 protected:
  BoardItemQueries() = default;
  ~BoardItemQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
