/*
 * Writes deletion records and empties the user's tables, through the AppDatabase that this class
 * is a base of. The wipe's deletes run as plain SQL and record no tombstones of their own.
 */
#include "data/TombstoneQueries.h"

#include "core/Clock.h"
#include "data/AppSchema.h"
#include "data/QuerySupport.h"
#include "data/tables/SyncTombstones.h"

namespace nolvex {

namespace {

// The tables the wipe empties, in the order it empties them.
constexpr const char* kWipedTables[] = {
    "task_blocks", "markers",           "saved_selections",
    "tracks",      "app_stats",         "pins",
    "board_items", "board_connections", "habit_stacks",
    "daily_notes", "content_versions",  "checklist_snippets",
    "recipes",     "sync_tombstones",
};

}  // namespace

AppDatabase& TombstoneQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Status TombstoneQueries::recordTombstone(SyncEntity entity, const QString& rowId) {
  return db().upsert(
      SyncTombstonesCompanion::insert(syncEntityName(entity), rowId, db().clock().now()));
}

Status TombstoneQueries::wipeAllData() {
  AppDatabase& database = db();
  return database.transaction([&]() -> Status {
    for (const char* table : kWipedTables) {
      // SQL cannot bind a table name as a parameter, so the name is quoted into the statement
      // text.
      if (auto emptied = database.execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(table));
          !emptied) {
        return Status::failure(emptied.error());
      }
    }
    // Has to come after tracks is emptied; its result decides the outcome of the whole
    // transaction.
    return ensureDefaultLane(database);
  });
}

}  // namespace nolvex
