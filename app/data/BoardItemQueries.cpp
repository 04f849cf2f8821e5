/*
 * Writes cards and deletes them together with the connections that touch them. The delete lists
 * those connections, removes them one by one and the card last, and returns at the first error.
 */
#include "data/BoardItemQueries.h"

#include "data/AppDatabase.h"

namespace nolvex {

AppDatabase& BoardItemQueries::db() { return static_cast<AppDatabase&>(*this); }

Status BoardItemQueries::upsertBoardItem(const BoardItemsCompanion& row) {
  return db().upsert(row);
}

Status BoardItemQueries::deleteBoardItem(const QString& id) {
  return db().transaction([&] {
    QStringList connections;
    // The ids are gathered before any delete, so no row goes away while the query is still
    // stepping. A card connected to itself matches both conditions but is listed once.
    const Status listed = db().forEachRow(
        QStringLiteral(
            R"(SELECT "id" FROM "board_connections" WHERE "from_item_id" = ? OR "to_item_id" = ?)"),
        {id, id}, [&](const SqlStatement& row) {
          connections.append(row.value(0).toText());
          return Status::success();
        });
    if (!listed) return listed;
    for (const QString& connection : connections) {
      auto deleted = db().execute(
          QStringLiteral(R"(DELETE FROM "board_connections" WHERE "id" = ?)"), {connection});
      if (!deleted) return Status::failure(deleted.error());
      if (Status kept = db().recordTombstone(SyncEntity::boardConnections, connection); !kept) {
        return kept;
      }
    }
    // A card with two connections has left two tombstones by this point; its own makes three.
    auto deleted =
        db().execute(QStringLiteral(R"(DELETE FROM "board_items" WHERE "id" = ?)"), {id});
    if (!deleted) return Status::failure(deleted.error());
    return db().recordTombstone(SyncEntity::boardItems, id);
  });
}

}  // namespace nolvex
