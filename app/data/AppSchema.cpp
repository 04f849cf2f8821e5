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

Status ensureQueryIndexes(AppDatabase& db) {
  static const char* const indexes[] = {
      "CREATE INDEX IF NOT EXISTS \"task_blocks_by_start\" ON \"task_blocks\" (\"start\")",
      // Timeline task lists by start (ties by row, as the start index orders them).
      "CREATE INDEX IF NOT EXISTS \"task_blocks_timeline\" ON \"task_blocks\" (\"start\") "
      "WHERE \"deleted\" = 0 AND \"unscheduled\" = 0",
      // The day's counts, read from this index alone; led by the state so that no query without
      // a state to match orders its rows through it.
      "CREATE INDEX IF NOT EXISTS \"task_blocks_tallied\" ON \"task_blocks\" (\"state\", "
      "\"unscheduled\", \"deleted\", \"start\", \"end\")",
      // Worked time: the tasks holding worked segments.
      "CREATE INDEX IF NOT EXISTS \"task_blocks_worked\" ON \"task_blocks\" (\"deleted\") "
      "WHERE trim(\"completed_segments_json\", ' ' || char(9, 10, 11, 12, 13)) NOT IN ('', "
      "'[]')",
      // Streaks: the members of every series and streak group by start.
      "CREATE INDEX IF NOT EXISTS \"task_blocks_series_members\" ON \"task_blocks\" "
      "(\"start\") WHERE \"recurrence_id\" IS NOT NULL OR \"streak_group_id\" IS NOT NULL",
  };
  for (const char* sql : indexes) {
    if (const auto made = db.execute(QString::fromLatin1(sql)); !made) {
      return Status::failure(made.error());
    }
  }
  return Status::success();
}

}  // namespace nolvex
