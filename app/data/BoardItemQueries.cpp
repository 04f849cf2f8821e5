#include "data/BoardItemQueries.h"

#include <QStringList>

#include "data/QuerySupport.h"
#include "data/tables/BoardConnections.h"

namespace nolvex {

AppDatabase& BoardItemQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<std::optional<BoardItem>> BoardItemQueries::getBoardItem(const QString& id) {
  return selectRowById<BoardItem>(db(), id);
}

Result<BoardItems> BoardItemQueries::getBoardItems(const BoardSelection& selection) {
  if (selection.allBoards)
    return selectRowsWhere<BoardItem>(db(), QStringLiteral("ORDER BY \"z\""));
  if (!selection.blockId) {
    return selectRowsWhere<BoardItem>(db(),
                                      QStringLiteral("WHERE \"block_id\" IS NULL ORDER BY \"z\""));
  }
  return selectRowsWhere<BoardItem>(db(), QStringLiteral("WHERE \"block_id\" = ? ORDER BY \"z\""),
                                    {*selection.blockId});
}

DatabaseWatch BoardItemQueries::watchBoardItems(const std::optional<QString>& blockId,
                                                WatchReceiver<BoardItems> receiver) {
  return watchTable<BoardItems>(
      db(), BoardItem::table(), [this, blockId] { return getBoardItems({.blockId = blockId}); },
      std::move(receiver));
}

Status BoardItemQueries::upsertBoardItem(const BoardItemsCompanion& row) {
  return db().upsert(row);
}

Result<int> BoardItemQueries::updateBoardItemFields(const QString& id,
                                                    const BoardItemsCompanion& fields) {
  return updateRowById(db(), id, fields);
}

Status BoardItemQueries::deleteBoardItem(const QString& id) {
  AppDatabase& database = db();
  return database.transaction([&]() -> Status {
    const QString touching = QStringLiteral("\"from_item_id\" = ? OR \"to_item_id\" = ?");
    QStringList connections;
    const Status read = database.forEachRow(
        QStringLiteral("SELECT \"id\" FROM \"board_connections\" WHERE ") + touching, {id, id},
        [&](const SqlStatement& row) {
          connections << row.text(0);
          return Status::success();
        });
    if (!read) return read;
    if (auto removed = database.execute(
            QStringLiteral("DELETE FROM \"board_connections\" WHERE ") + touching, {id, id});
        !removed) {
      return Status::failure(removed.error());
    }
    if (auto removed = deleteRowsWhere(database, BoardItem::table(), "id", id); !removed) {
      return Status::failure(removed.error());
    }
    for (const QString& connection : connections) {
      if (Status recorded = database.recordTombstone(SyncEntity::boardConnections, connection);
          !recorded) {
        return recorded;
      }
    }
    return database.recordTombstone(SyncEntity::boardItems, id);
  });
}

}  // namespace nolvex
