/*
 * Pins down the database schema as text and as behaviour. A hand-written list of tables is rebuilt
 * into CREATE TABLE statements and compared with what SQLite stored for a new file, so a changed
 * type, default, constraint or order in the table descriptions shows up as a string difference.
 * The second test walks the same list, picks out the columns that carry a CHECK, and tries values
 * against real rows. Since both tests read one list, a schema change has to be made there too,
 * together with the totals the tests assert.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "data/AppSchema.h"
#include "data/DatabaseFixture.h"
#include "data/tables/AppStats.h"
#include "data/tables/BoardItems.h"
#include "data/tables/Markers.h"
#include "data/tables/Pins.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex::testing {
namespace {

// The schema as the table descriptions give it, written out column by column.
struct GoldenTable {
  // The bare table name without quotes; the code that builds SQL from it adds them.
  const char* name;
  // The text that goes between the parentheses of PRIMARY KEY, with its quotes already in place. A
  // key over two columns is one string with a comma, as in sync_tombstones, so it can't be used as
  // a column name as it stands.
  const char* key;
  // Full column definitions in table order. The comparison is made on text, so spacing, quoting
  // and an explicit NULL count as much as the type does. A definition has to begin with the quoted
  // column name, because the boolean test cuts the name out from between the first two quotes.
  std::vector<const char*> columns;
};

// The order is that of table creation, and it matters: the tests compare by position and reach
// task_blocks as entry 1 and app_stats as entry 5, so a table put in before those moves the
// indexes. In the raw strings, the last parenthesis before the closing quote belongs to the C++
// delimiter. A CHECK definition therefore ends in three of them: one for the IN list, one for the
// CHECK and one for the literal.
const std::vector<GoldenTable> kGolden = {
    {"archived_messages",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("room_id" TEXT NOT NULL)", R"("body" TEXT NOT NULL)",
      R"("at" INTEGER NOT NULL)", R"("json" TEXT NOT NULL)"}},
    {"task_blocks",
     "\"id\"",
     {R"("id" TEXT NOT NULL)",
      R"("title" TEXT NOT NULL DEFAULT '')",
      R"("description" TEXT NOT NULL DEFAULT '')",
      R"("checklist_json" TEXT NOT NULL DEFAULT '[]')",
      R"("color_value" INTEGER NOT NULL)",
      R"("start" INTEGER NOT NULL)",
      R"("end" INTEGER NOT NULL)",
      R"("original_planned_seconds" INTEGER NOT NULL)",
      R"("completed_segments_json" TEXT NOT NULL DEFAULT '[]')",
      R"("state" TEXT NOT NULL DEFAULT 'upcoming')",
      R"("completion_ratio" REAL NOT NULL DEFAULT 0.0)",
      R"("rating" INTEGER NULL)",
      R"("high_focus" INTEGER NOT NULL DEFAULT 0 CHECK ("high_focus" IN (0, 1)))",
      R"("root_task_id" TEXT NOT NULL)",
      R"("recurrence_id" TEXT NULL)",
      R"("recurrence_interval_days" INTEGER NULL)",
      R"("recurrence_rule" TEXT NULL)",
      R"("weekly_target" INTEGER NULL)",
      R"("streak_count" INTEGER NOT NULL DEFAULT 0)",
      R"("group_id" TEXT NULL)",
      R"("attachments_json" TEXT NOT NULL DEFAULT '[]')",
      R"("voice_note_path" TEXT NULL)",
      R"("canvas_strokes_json" TEXT NULL)",
      R"("history_json" TEXT NOT NULL DEFAULT '[]')",
      R"("created_at" INTEGER NOT NULL)",
      R"("updated_at" INTEGER NOT NULL)",
      R"("deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("deleted" IN (0, 1)))",
      R"("track_id" TEXT NOT NULL DEFAULT 'default')",
      R"("priority" TEXT NOT NULL DEFAULT 'none')",
      R"("streak_group_id" TEXT NULL)",
      R"("additional_pages_json" TEXT NULL)",
      R"("page_blocks_json" TEXT NULL)",
      R"("board_frame_json" TEXT NULL)",
      R"("unscheduled" INTEGER NOT NULL DEFAULT 0 CHECK ("unscheduled" IN (0, 1)))",
      R"("external_uid" TEXT NULL)",
      R"("external_source" TEXT NULL)",
      R"("seal_code_hash" TEXT NULL)",
      R"("seal_delay_minutes" INTEGER NULL)",
      R"("never_expires" INTEGER NOT NULL DEFAULT 0 CHECK ("never_expires" IN (0, 1)))",
      R"("icon" TEXT NULL)",
      R"("tags_json" TEXT NOT NULL DEFAULT '[]')",
      R"("properties_json" TEXT NOT NULL DEFAULT '[]')",
      R"("parent_id" TEXT NULL)",
      R"("collection_json" TEXT NULL)",
      R"("due_at" INTEGER NULL)",
      R"("trimmed_at" INTEGER NULL)",
      R"("adaptive_interval_days" INTEGER NULL)",
      R"("adaptive_ease_factor" REAL NULL)",
      R"("exclude_from_learning" INTEGER NOT NULL DEFAULT 0 CHECK ("exclude_from_learning" IN (0, 1)))",
      R"("comments_json" TEXT NOT NULL DEFAULT '[]')"}},
    {"markers",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("time" INTEGER NOT NULL)", R"("label" TEXT NOT NULL DEFAULT '')",
      R"("notify" INTEGER NOT NULL DEFAULT 1 CHECK ("notify" IN (0, 1)))",
      R"("created_at" INTEGER NOT NULL)", R"("updated_at" INTEGER NULL)",
      R"("recurrence" TEXT NOT NULL DEFAULT 'none')", R"("lead_days" INTEGER NOT NULL DEFAULT 0)"}},
    {"saved_selections",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("name" TEXT NOT NULL)", R"("block_ids_json" TEXT NOT NULL)",
      R"("created_at" INTEGER NOT NULL)", R"("updated_at" INTEGER NULL)",
      R"("rule_json" TEXT NULL)", R"("lens_json" TEXT NULL)"}},
    {"tracks",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("name" TEXT NOT NULL)", R"("position" INTEGER NOT NULL)",
      R"("created_at" INTEGER NOT NULL)", R"("updated_at" INTEGER NULL)",
      R"("cospace_id" TEXT NULL)", R"("archived_at" INTEGER NULL)"}},
    {"app_stats",
     "\"id\"",
     {R"("id" TEXT NOT NULL)",
      R"("last_opened_day" INTEGER NULL)",
      R"("open_streak" INTEGER NOT NULL DEFAULT 0)",
      R"("best_open_streak" INTEGER NOT NULL DEFAULT 0)",
      R"("total_open_days" INTEGER NOT NULL DEFAULT 0)",
      R"("show_up_days_json" TEXT NULL)",
      R"("clear_attachments_policy" TEXT NOT NULL DEFAULT 'never')",
      R"("retention_days" INTEGER NOT NULL DEFAULT 0)",
      R"("streak_grace_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("streak_grace_enabled" IN (0, 1)))",
      R"("hero_layout_json" TEXT NULL)",
      R"("notifications_enabled" INTEGER NOT NULL DEFAULT 1 CHECK ("notifications_enabled" IN (0, 1)))",
      R"("bunny_visits" INTEGER NOT NULL DEFAULT 1 CHECK ("bunny_visits" IN (0, 1)))",
      R"("voice_words" TEXT NULL)",
      R"("sync_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("sync_enabled" IN (0, 1)))",
      R"("saved_json" TEXT NULL)",
      R"("quiet_hours_json" TEXT NULL)",
      R"("cospace_settings_json" TEXT NULL)",
      R"("ask_topics_json" TEXT NULL)",
      R"("muted_rooms_json" TEXT NULL)",
      R"("room_drafts_json" TEXT NULL)",
      R"("nudge_json" TEXT NULL)",
      R"("last_exported_at" INTEGER NULL)",
      R"("second_clock_offset_minutes" INTEGER NULL)",
      R"("mcp_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("mcp_enabled" IN (0, 1)))",
      R"("mcp_token" TEXT NULL)",
      R"("hero_usage_json" TEXT NULL)",
      R"("ambient_sound_id" TEXT NULL)",
      R"("ambient_volume" REAL NOT NULL DEFAULT 0.5)",
      R"("pomodoro_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("pomodoro_enabled" IN (0, 1)))",
      R"("pomodoro_work_minutes" INTEGER NOT NULL DEFAULT 25)",
      R"("pomodoro_break_minutes" INTEGER NOT NULL DEFAULT 5)",
      R"("reward_points" INTEGER NOT NULL DEFAULT 0)",
      R"("rewards_json" TEXT NOT NULL DEFAULT '[]')",
      R"("theme_pack_id" TEXT NULL)",
      R"("ambient_scenes_json" TEXT NULL)",
      R"("ambient_active_scene_path" TEXT NULL)",
      R"("ambient_background_muted" INTEGER NOT NULL DEFAULT 1 CHECK ("ambient_background_muted" IN (0, 1)))",
      R"("ambient_glow_enabled" INTEGER NOT NULL DEFAULT 1 CHECK ("ambient_glow_enabled" IN (0, 1)))",
      R"("ambient_tuning_json" TEXT NULL)",
      R"("account_json" TEXT NULL)",
      R"("companion_json" TEXT NULL)",
      R"("user_quotes_json" TEXT NULL)",
      R"("quote_shuffle_hours" INTEGER NULL)",
      R"("generated_tracks_json" TEXT NULL)",
      R"("always_on_top" INTEGER NOT NULL DEFAULT 1 CHECK ("always_on_top" IN (0, 1)))",
      R"("close_keeps_running" INTEGER NOT NULL DEFAULT 1 CHECK ("close_keeps_running" IN (0, 1)))",
      R"("perch_told_at" INTEGER NULL)",
      R"("perch_spot" TEXT NULL)",
      R"("desk_rhythm_json" TEXT NULL)",
      R"("desk_aware" INTEGER NOT NULL DEFAULT 1 CHECK ("desk_aware" IN (0, 1)))",
      R"("inbox_adopted_json" TEXT NULL)",
      R"("cloud_sync_json" TEXT NULL)"}},
    {"pins",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("body" TEXT NOT NULL DEFAULT '')",
      R"("color_value" INTEGER NOT NULL)",
      R"("collapsed" INTEGER NOT NULL DEFAULT 0 CHECK ("collapsed" IN (0, 1)))",
      R"("position" INTEGER NOT NULL)", R"("created_at" INTEGER NOT NULL)",
      R"("updated_at" INTEGER NULL)"}},
    {"habit_stacks",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("name" TEXT NOT NULL)", R"("created_at" INTEGER NOT NULL)",
      R"("updated_at" INTEGER NULL)"}},
    {"daily_notes",
     "\"day\"",
     {R"("day" INTEGER NOT NULL)", R"("description" TEXT NOT NULL DEFAULT '')",
      R"("checklist_json" TEXT NOT NULL DEFAULT '[]')", R"("updated_at" INTEGER NOT NULL)"}},
    {"content_versions",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("block_id" TEXT NOT NULL)",
      R"("page_index" INTEGER NOT NULL DEFAULT 1)", R"("description" TEXT NOT NULL)",
      R"("saved_at" INTEGER NOT NULL)"}},
    {"board_items",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("block_id" TEXT NULL)", R"("kind" TEXT NOT NULL)",
      R"("content" TEXT NOT NULL DEFAULT '')", R"("label" TEXT NOT NULL DEFAULT '')",
      R"("x" REAL NOT NULL)", R"("y" REAL NOT NULL)", R"("width" REAL NOT NULL)",
      R"("height" REAL NOT NULL)", R"("z" INTEGER NOT NULL DEFAULT 0)",
      R"("color_value" INTEGER NULL)", R"("angle" REAL NOT NULL DEFAULT 0.0)",
      R"("group_id" TEXT NULL)",
      R"("locked" INTEGER NOT NULL DEFAULT 0 CHECK ("locked" IN (0, 1)))",
      R"("created_at" INTEGER NOT NULL)", R"("updated_at" INTEGER NOT NULL)"}},
    {"board_connections",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("from_item_id" TEXT NOT NULL)", R"("to_item_id" TEXT NOT NULL)",
      R"("label" TEXT NOT NULL DEFAULT '')", R"("color_value" INTEGER NULL)",
      R"("style" TEXT NOT NULL DEFAULT 'bezier')", R"("created_at" INTEGER NOT NULL)",
      R"("updated_at" INTEGER NULL)"}},
    {"checklist_snippets",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("name" TEXT NOT NULL)", R"("items_json" TEXT NOT NULL)",
      R"("created_at" INTEGER NOT NULL)", R"("updated_at" INTEGER NULL)"}},
    {"recipes",
     "\"id\"",
     {R"("id" TEXT NOT NULL)", R"("name" TEXT NOT NULL)", R"("steps_json" TEXT NOT NULL)",
      R"("created_at" INTEGER NOT NULL)", R"("updated_at" INTEGER NULL)"}},
    {"sync_tombstones",
     "\"entity\", \"row_id\"",
     {R"("entity" TEXT NOT NULL)", R"("row_id" TEXT NOT NULL)",
      R"("deleted_at" INTEGER NOT NULL)"}},
};

// Builds the statement in the form SQLite keeps in sqlite_master, where the text after the opening
// CREATE TABLE stays as it was written. For habit_stacks the result starts with CREATE TABLE
// "habit_stacks" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, and ends with "updated_at" INTEGER
// NULL, PRIMARY KEY ("id")).
QString storedCreateText(const GoldenTable& table) {
  QStringList columns;
  for (const char* column : table.columns) columns << QString::fromUtf8(column);
  // The key is a table constraint after the last column, even for a single-column key, so no
  // column definition mentions PRIMARY KEY. The three values go in through one arg call, which
  // fills the places in a single pass; chained calls would also replace a %1 or %2 found inside
  // text already put in.
  return QStringLiteral("CREATE TABLE \"%1\" (%2, PRIMARY KEY (%3))")
      .arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")), QLatin1String(table.key));
}

using SchemaTest = DatabaseFixture;

// Reads the stored tables in rowid order, which for a new file is the order they were created in,
// and holds them against both the golden list and allTables(). The filter on type leaves out the
// indexes SQLite makes by itself for text primary keys, which would otherwise shift the positions.
TEST_F(SchemaTest, NewFileHoldsTheFifteenTablesInOrderAsDescribed) {
  std::vector<std::pair<QString, QString>> stored;
  const Status read = db().forEachRow(
      QStringLiteral("SELECT \"name\", \"sql\" FROM sqlite_master WHERE \"type\" = 'table' "
                     "ORDER BY rowid"),
      {}, [&](const SqlStatement& row) {
        // Column 0 is the name and column 1 the SQL text, following the order in the SELECT.
        stored.emplace_back(row.text(0), row.text(1));
        return Status::success();
      });
  // A failed read ends the test here with the database's own message instead of a confusing
  // difference in counts.
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  // Has to be an ASSERT, because the loop below indexes the stored rows by golden position and
  // would run past the end if a table were absent.
  ASSERT_EQ(stored.size(), kGolden.size());
  size_t columns = 0;
  int checks = 0;
  for (size_t i = 0; i < kGolden.size(); ++i) {
    EXPECT_EQ(stored[i].first.toStdString(), kGolden[i].name);
    EXPECT_EQ(stored[i].second.toStdString(), storedCreateText(kGolden[i]).toStdString());
    // The in-code table list must follow the same order as the file, not merely hold the same
    // names.
    EXPECT_EQ(allTables()[i]->name, std::string(kGolden[i].name));
    columns += kGolden[i].columns.size();
    // Counted in the text the database stored, not in the golden list, so the total below speaks
    // for the real file.
    checks += stored[i].second.count(QStringLiteral("CHECK ("));
  }
  // The sum over the tables in list order: 5 + 50 + 8 + 7 + 7 + 52 + 7 + 4 + 4 + 5 + 16 + 8 + 5 +
  // 5 + 3 = 186. Adding a column changes this number as well as the golden entry.
  EXPECT_EQ(columns, 186u);
  // Five in task_blocks, one in markers, eleven in app_stats, and one each in pins and
  // board_items.
  EXPECT_EQ(checks, 19);
  // Entry 1 is task_blocks and entry 5 is app_stats, the two widest tables. Their own counts tell
  // which of them changed when the total is off.
  EXPECT_EQ(kGolden[1].columns.size(), 50u);
  EXPECT_EQ(kGolden[5].columns.size(), 52u);
  // SQLite leaves user_version to the application, and a newly created file has to carry the
  // current number from the start.
  EXPECT_EQ(integer(QStringLiteral("PRAGMA user_version")), 74);
  // A new file is not empty: it holds the default lane. The id is the primary key, so the count is
  // 1 when name and position match too, and 0 otherwise.
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\" WHERE \"id\" = 'default' AND "
                                   "\"name\" = 'Lane 1' AND \"position\" = 0")),
            1);
}

// An UPDATE that matches no row evaluates no CHECK and succeeds, so a row is stored first in each
// of the five tables that have boolean columns. Without those rows the value 2 would seem to be
// accepted.
TEST_F(SchemaTest, EveryBooleanColumnAcceptsOnlyZeroAndOne) {
  const QDateTime now = clock().now();
  // The fields set are exactly the columns declared NOT NULL without a DEFAULT. A new column of
  // that kind has to be set here as well, or the insert fails before a boolean is tried.
  TaskBlocksCompanion task;
  task.id = QStringLiteral("t");
  task.colorValue = qint64{1};
  task.start = now;
  task.end = now;
  task.originalPlannedSeconds = qint64{0};
  task.rootTaskId = QStringLiteral("t");
  task.createdAt = now;
  task.updatedAt = now;
  ASSERT_TRUE(db().insert(task).ok());
  // The id is the one required column in this table; the others are nullable or have a default.
  ASSERT_TRUE(db().insert(AppStatsCompanion::insert(QStringLiteral("singleton"))).ok());
  MarkersCompanion marker;
  marker.id = QStringLiteral("m");
  marker.time = now;
  marker.createdAt = now;
  ASSERT_TRUE(db().insert(marker).ok());
  PinsCompanion pin;
  pin.id = QStringLiteral("p");
  pin.colorValue = qint64{0};
  pin.position = qint64{0};
  pin.createdAt = now;
  ASSERT_TRUE(db().insert(pin).ok());
  BoardItemsCompanion card;
  card.id = QStringLiteral("b");
  card.kind = QStringLiteral("note");
  card.x = 0.0;
  card.y = 0.0;
  card.width = 1.0;
  card.height = 1.0;
  card.createdAt = now;
  card.updatedAt = now;
  ASSERT_TRUE(db().insert(card).ok());

  int booleans = 0;
  for (const GoldenTable& table : kGolden) {
    for (const char* definition : table.columns) {
      const QString text = QString::fromUtf8(definition);
      // Columns without a CHECK are skipped, which also passes over the tables that got no row
      // above.
      if (!text.contains(QStringLiteral("CHECK"))) continue;
      ++booleans;
      // Splitting at the quote character gives an empty part 0 and the column name as part 1:
      // "notify" INTEGER NOT NULL yields notify.
      const QString column = text.section(QLatin1Char('"'), 1, 1);
      // There is no WHERE, so the update reaches the row stored above whatever its key is.
      const QString update =
          QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?").arg(QLatin1String(table.name), column);
      // 2 is the smallest whole number above the permitted pair. It is tried first, and the
      // refused statement leaves the row as it was.
      const auto two = db().execute(update, {2});
      ASSERT_FALSE(two.ok()) << table.name << "." << column.toStdString();
      // The message is checked too, since a misspelled column or a broken statement would fail
      // just as well without proving anything about the constraint.
      EXPECT_TRUE(two.error().contains(QStringLiteral("CHECK constraint failed")))
          << two.error().toStdString();
      EXPECT_TRUE(db().execute(update, {0}).ok()) << column.toStdString();
      EXPECT_TRUE(db().execute(update, {1}).ok()) << column.toStdString();
    }
  }
  // Guards against a loop that passes because it found nothing to test; the number is the same as
  // in the test of the stored text.
  EXPECT_EQ(booleans, 19);
}

}  // namespace
}  // namespace nolvex::testing
