#include "data/AppSchema.h"

#include "core/Clock.h"
#include "data/AppDatabase.h"
#include "data/records/SqlText.h"
#include "data/tables/AppStats.h"
#include "data/tables/ArchivedMessages.h"
#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "data/tables/ChecklistSnippets.h"
#include "data/tables/ContentVersions.h"
#include "data/tables/DailyNotes.h"
#include "data/tables/HabitStacks.h"
#include "data/tables/Markers.h"
#include "data/tables/Pins.h"
#include "data/tables/Recipes.h"
#include "data/tables/SavedSelections.h"
#include "data/tables/SyncTombstones.h"
#include "data/tables/TaskBlocks.h"
#include "data/tables/Tracks.h"

namespace nolvex {

const std::array<const TableSpec*, kTableCount>& allTables() {
  static const std::array<const TableSpec*, kTableCount> tables{
      &ArchivedMessage::table(),
      &TaskBlock::table(),
      &Marker::table(),
      &SavedSelection::table(),
      &Track::table(),
      &AppStat::table(),
      &Pin::table(),
      &HabitStack::table(),
      &DailyNote::table(),
      &ContentVersion::table(),
      &BoardItem::table(),
      &BoardConnection::table(),
      &ChecklistSnippet::table(),
      &Recipe::table(),
      &SyncTombstone::table(),
  };
  return tables;
}

Status createSchema(AppDatabase& db) {
  for (const TableSpec* table : allTables()) {
    if (auto created = db.execute(createTableSql(*table)); !created) {
      return Status::failure(created.error());
    }
  }
  return Status::success();
}

Status ensureDefaultLane(AppDatabase& db) {
  const QString id = QString::fromLatin1(kDefaultLaneId);
  const auto present =
      db.selectValue(QStringLiteral("SELECT count(*) FROM \"tracks\" WHERE \"id\" = ?"), {id});
  if (!present) return Status::failure(present.error());
  if (present->toInteger() > 0) return Status::success();
  return db.insert(TracksCompanion::insert(id, QStringLiteral("Lane 1"), 0, db.clock().now()));
}

namespace {

// The indexes the read paths use, each "name ON table (columns) [WHERE condition]". A partial
// index serves only queries whose WHERE holds its condition word for word.
constexpr const char* kQueryIndexes[] = {
    R"("task_blocks_by_start" ON "task_blocks" ("start"))",
    // The length of the longest live scheduled task, which bounds time-window reads below.
    R"("task_blocks_by_length" ON "task_blocks" (("end" - "start")))"
    R"( WHERE "deleted" = 0 AND "unscheduled" = 0)",
    R"("task_blocks_by_recurrence" ON "task_blocks" ("recurrence_id"))"
    R"( WHERE "recurrence_id" IS NOT NULL)",
    R"("task_blocks_by_streak_group" ON "task_blocks" ("streak_group_id"))"
    R"( WHERE "streak_group_id" IS NOT NULL)",
    R"("task_blocks_by_root" ON "task_blocks" ("root_task_id"))",
    R"("task_blocks_by_track" ON "task_blocks" ("track_id"))",
    R"("task_blocks_by_parent" ON "task_blocks" ("parent_id") WHERE "parent_id" IS NOT NULL)",
    R"("task_blocks_grouped" ON "task_blocks" ("start") WHERE "group_id" IS NOT NULL)",
    R"("task_blocks_in_tray" ON "task_blocks" ("created_at") WHERE "unscheduled" = 1)",
    R"("task_blocks_in_trash" ON "task_blocks" ("updated_at") WHERE "deleted" = 1)",
    R"("task_blocks_imported" ON "task_blocks" ("external_source"))"
    R"( WHERE "external_source" IS NOT NULL)",
    // Tasks the maintenance pass may still move on to active or missed.
    R"("task_blocks_open" ON "task_blocks" ("start") WHERE "deleted" = 0 AND "unscheduled" = 0)"
    R"( AND "state" NOT IN ('completed', 'missed', 'partial', 'cancelled'))",
    // Timeline task lists by start (ties by row, as the start index orders them).
    R"("task_blocks_timeline" ON "task_blocks" ("start") WHERE "deleted" = 0)"
    R"( AND "unscheduled" = 0)",
    // The rows off the timeline (in the tray or the trash): a timeline list's count is every row
    // less these, so it need not step through the whole timeline. The condition is the exact
    // complement of the timeline's, whatever the stored values.
    R"("task_blocks_off_timeline" ON "task_blocks" ("deleted", "unscheduled"))"
    R"( WHERE ("deleted" = 0 AND "unscheduled" = 0) IS NOT 1)",
    // The day's counts, read from this index alone; led by the state so that no query without a
    // state to match orders its rows through it.
    R"("task_blocks_tallied" ON "task_blocks" ("state", "unscheduled", "deleted", "start", "end"))",
    // Worked time: the tasks holding worked segments.
    R"("task_blocks_worked" ON "task_blocks" ("deleted") WHERE trim("completed_segments_json",)"
    R"( ' ' || char(9, 10, 11, 12, 13)) NOT IN ('', '[]'))",
    // Streaks: the live members of every series and streak group by start, with all a streak
    // reads of them, so that the streaks never step onto the rows' own (large, scattered) pages.
    R"("task_blocks_streak_members" ON "task_blocks")"
    R"( ("start", "recurrence_id", "streak_group_id", "state", "track_id", "deleted"))"
    R"( WHERE "deleted" = 0 AND ("recurrence_id" IS NOT NULL OR "streak_group_id" IS NOT NULL))",
    R"("markers_by_time" ON "markers" ("time"))",
    R"("board_items_by_block" ON "board_items" ("block_id"))",
    // One board's connections, found from its cards.
    R"("board_connections_by_from" ON "board_connections" ("from_item_id"))",
};

// Indexes an earlier version made that no read uses any more.
constexpr const char* kRetiredIndexes[] = {
    R"("task_blocks_series_members")",
};

}  // namespace

Status ensureQueryIndexes(AppDatabase& db) {
  for (const char* index : kRetiredIndexes) {
    const auto dropped =
        db.execute(QStringLiteral("DROP INDEX IF EXISTS ") + QString::fromUtf8(index));
    if (!dropped) return Status::failure(dropped.error());
  }
  for (const char* index : kQueryIndexes) {
    const auto made =
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QString::fromUtf8(index));
    if (!made) return Status::failure(made.error());
  }
  return Status::success();
}

}  // namespace nolvex
