/*
 * Answers one-off reads of cards and connections by passing each straight to the database, errors
 * included. Nothing is cached, so every call reads the rows as they are stored then.
 */
#include "data/AppDatabase.h"
#include "state/repository/BoardStore.h"

namespace nolvex {

Result<std::optional<BoardItem>> BoardStore::boardItem(const QString& id) {
  return db_->getBoardItem(id);
}

Result<BoardItems> BoardStore::boardItems(const std::optional<QString>& blockId) {
  return db_->getBoardItems({.blockId = blockId});
}

Result<BoardConnections> BoardStore::boardConnections() { return db_->getBoardConnections(); }

Result<BoardConnections> BoardStore::boardConnectionsOn(const std::optional<QString>& blockId) {
  return db_->getBoardConnectionsOn(blockId);
}

}  // namespace nolvex
