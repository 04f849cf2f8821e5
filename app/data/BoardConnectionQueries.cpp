/*
 * Loads, watches and changes the arrows between cards, either all of them or those of one board. A
 * connection's board is found through its two cards, and each watch is given the matching get
 * method as its read, so one-time and live reads select the same rows.
 */
#include "data/BoardConnectionQueries.h"

#include "data/QuerySupport.h"

namespace nolvex {

AppDatabase& BoardConnectionQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<BoardConnections> BoardConnectionQueries::getBoardConnections() {
  return selectRowsWhere<BoardConnection>(db());
}

Result<BoardConnections> BoardConnectionQueries::getBoardConnectionsOn(
    const std::optional<QString>& blockId) {
  // "IS" matches the moodboard's NULL as well as a task's id.
  const SqlValue board = blockId ? SqlValue(*blockId) : SqlValue();
  // Both ends must lie on the board, so its value is bound twice. An arrow from a card of task A
  // to a card of task B is in neither task's list, though getBoardConnections still returns it.
  return selectRowsWhere<BoardConnection>(
      db(),
      QStringLiteral("WHERE \"from_item_id\" IN (SELECT \"id\" FROM \"board_items\" WHERE "
                     "\"block_id\" IS ?) AND \"to_item_id\" IN (SELECT \"id\" FROM "
                     "\"board_items\" WHERE \"block_id\" IS ?) ORDER BY rowid"),
      {board, board});
}

DatabaseWatch BoardConnectionQueries::watchBoardConnectionsOn(
    const std::optional<QString>& blockId, WatchReceiver<BoardConnections> receiver) {
  // The lambda keeps its own copy of blockId, since the caller's reference may be gone by a later
  // read.
  return watchTable<BoardConnections>(
      db(), BoardConnection::table(), [this, blockId] { return getBoardConnectionsOn(blockId); },
      std::move(receiver));
}

DatabaseWatch BoardConnectionQueries::watchBoardConnections(
    WatchReceiver<BoardConnections> receiver) {
  return watchTable<BoardConnections>(
      db(), BoardConnection::table(), [this] { return getBoardConnections(); },
      std::move(receiver));
}

Status BoardConnectionQueries::upsertBoardConnection(const BoardConnectionsCompanion& row) {
  return db().upsert(row);
}

Result<int> BoardConnectionQueries::updateBoardConnectionFields(
    const QString& id, const BoardConnectionsCompanion& fields) {
  return updateRowById(db(), id, fields);
}

Status BoardConnectionQueries::deleteBoardConnection(const QString& id) {
  return deleteRowWithTombstone(db(), BoardConnection::table(), SyncEntity::boardConnections, id);
}

}  // namespace nolvex
