#pragma once
// The writes over board_items that undo and redo need, as members of AppDatabase.

#include <QString>

#include "data/tables/BoardItems.h"
#include "utils/Result.h"

namespace nolvex {

class AppDatabase;

class BoardItemQueries {
 public:
  Status upsertBoardItem(const BoardItemsCompanion& row);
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
