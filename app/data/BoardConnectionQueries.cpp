#include "data/BoardConnectionQueries.h"

#include "data/QuerySupport.h"

namespace nolvex {

AppDatabase& BoardConnectionQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<BoardConnections> BoardConnectionQueries::getBoardConnections() {
  return selectRowsWhere<BoardConnection>(db());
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
