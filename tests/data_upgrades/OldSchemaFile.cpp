/*
 * Builds database files of earlier schema versions by taking the current table specifications and
 * leaving out what came later, according to two maps of first versions. RawFile does the SQLite
 * work, both for writing such a file and for reading back what an upgrade made of it. Stored
 * CREATE texts are split into single definitions, which can be compared with the set that
 * currentTableDefinitions() builds from the same specifications. A table or column added to the
 * schema after version 1 needs its entry in the maps, or old files will be written as if they had
 * always had it.
 */
#include "data_upgrades/OldSchemaFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "data/AppSchema.h"
#include "data/records/SqlText.h"

namespace nolvex::testing {

namespace {

// The schema version that first had each table; tables not listed were there from version 1.
const std::map<QString, int> kTableSince = {
    {"tracks", 2},        {"app_stats", 4},          {"pins", 8},
    {"habit_stacks", 14}, {"daily_notes", 15},       {"content_versions", 15},
    {"board_items", 18},  {"board_connections", 19}, {"checklist_snippets", 32},
    {"recipes", 39},      {"sync_tombstones", 52},   {"archived_messages", 60},
};

// The schema version that first had each column, keyed "table.column"; columns not listed came
// with their table.
const std::map<QString, int> kColumnSince = {
    {"task_blocks.track_id", 2},
    {"task_blocks.priority", 3},
    {"task_blocks.streak_group_id", 3},
    {"task_blocks.recurrence_interval_days", 6},
    {"task_blocks.weekly_target", 7},
    {"task_blocks.additional_pages_json", 11},
    {"task_blocks.unscheduled", 12},
    {"task_blocks.recurrence_rule", 14},
    {"task_blocks.external_uid", 16},
    {"task_blocks.external_source", 16},
    {"task_blocks.never_expires", 23},
    {"task_blocks.trimmed_at", 23},
    {"task_blocks.icon", 24},
    {"task_blocks.tags_json", 25},
    {"task_blocks.properties_json", 26},
    {"task_blocks.parent_id", 27},
    {"task_blocks.due_at", 29},
    {"task_blocks.adaptive_interval_days", 33},
    {"task_blocks.adaptive_ease_factor", 33},
    {"task_blocks.page_blocks_json", 34},
    {"task_blocks.board_frame_json", 35},
    {"task_blocks.seal_code_hash", 40},
    {"task_blocks.seal_delay_minutes", 40},
    {"task_blocks.exclude_from_learning", 48},
    {"task_blocks.comments_json", 50},
    {"task_blocks.collection_json", 56},
    {"app_stats.clear_attachments_policy", 5},
    {"app_stats.streak_grace_enabled", 7},
    {"app_stats.hero_layout_json", 9},
    {"app_stats.notifications_enabled", 10},
    {"app_stats.last_exported_at", 13},
    {"app_stats.second_clock_offset_minutes", 13},
    {"app_stats.mcp_enabled", 17},
    {"app_stats.mcp_token", 17},
    {"app_stats.hero_usage_json", 21},
    {"app_stats.retention_days", 23},
    {"app_stats.ambient_sound_id", 28},
    {"app_stats.ambient_volume", 28},
    {"app_stats.pomodoro_enabled", 30},
    {"app_stats.pomodoro_work_minutes", 30},
    {"app_stats.pomodoro_break_minutes", 30},
    {"app_stats.reward_points", 31},
    {"app_stats.rewards_json", 31},
    {"app_stats.theme_pack_id", 36},
    {"app_stats.ambient_scenes_json", 41},
    {"app_stats.ambient_active_scene_path", 41},
    {"app_stats.ambient_background_muted", 41},
    {"app_stats.ambient_tuning_json", 42},
    {"app_stats.user_quotes_json", 43},
    {"app_stats.quote_shuffle_hours", 44},
    {"app_stats.show_up_days_json", 45},
    {"app_stats.ambient_glow_enabled", 46},
    {"app_stats.companion_json", 47},
    {"app_stats.generated_tracks_json", 49},
    {"app_stats.account_json", 53},
    {"app_stats.bunny_visits", 57},
    {"app_stats.voice_words", 57},
    {"app_stats.sync_enabled", 58},
    {"app_stats.saved_json", 59},
    {"app_stats.quiet_hours_json", 61},
    {"app_stats.muted_rooms_json", 62},
    {"app_stats.room_drafts_json", 63},
    {"app_stats.nudge_json", 64},
    {"app_stats.cospace_settings_json", 66},
    {"app_stats.ask_topics_json", 67},
    {"app_stats.always_on_top", 68},
    {"app_stats.close_keeps_running", 68},
    {"app_stats.perch_told_at", 68},
    {"app_stats.perch_spot", 68},
    {"app_stats.desk_rhythm_json", 69},
    {"app_stats.desk_aware", 69},
    {"app_stats.inbox_adopted_json", 71},
    {"app_stats.cloud_sync_json", 74},
    {"markers.recurrence", 14},
    {"markers.lead_days", 14},
    {"markers.updated_at", 52},
    {"saved_selections.rule_json", 15},
    {"saved_selections.updated_at", 52},
    {"saved_selections.lens_json", 55},
    {"tracks.updated_at", 52},
    {"tracks.cospace_id", 65},
    {"tracks.archived_at", 70},
    {"pins.updated_at", 52},
    {"habit_stacks.updated_at", 52},
    {"checklist_snippets.updated_at", 52},
    {"recipes.updated_at", 52},
    {"board_connections.color_value", 20},
    {"board_connections.style", 38},
    {"board_connections.updated_at", 52},
    {"board_items.block_id", 22},
    {"board_items.angle", 38},
    {"board_items.group_id", 51},
    {"board_items.locked", 51},
};

// The fallback carries the rule for unlisted names: 1 for a table, and the table's own first
// version for a column.
int sinceOr(const std::map<QString, int>& since, const QString& key, int fallback) {
  const auto found = since.find(key);
  return found == since.end() ? fallback : found->second;
}

// Used both for writing files and for the expected definitions. The comparison is by text, so
// spacing and key order must match what the application puts in its own CREATE statements.
QString keyClause(const TableSpec& table) {
  QStringList keys;
  for (const char* key : table.primaryKey) keys << quoteIdentifier(key);
  return QStringLiteral("PRIMARY KEY (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The comma-separated items between the outer parentheses of a CREATE TABLE text.
QStringList definitionItems(const QString& createSql) {
  // Takes what lies between the first opening and the last closing parenthesis. In CREATE TABLE
  // "t" (a, b) these stand at 17 and 22, so four characters are taken from 18: "a, b".
  const QString body = createSql.mid(
      createSql.indexOf(QLatin1Char('(')) + 1,
      createSql.lastIndexOf(QLatin1Char(')')) - createSql.indexOf(QLatin1Char('(')) - 1);
  QStringList items;
  // Only commas at depth 0 part two items, which keeps a key clause over two columns, PRIMARY KEY
  // ("a", "b"), in one piece.
  int depth = 0;
  QString current;
  for (const QChar c : body) {
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')')) --depth;
    if (c == QLatin1Char(',') && depth == 0) {
      items << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  // No comma follows the last item, so it is added after the loop.
  items << current.trimmed();
  return items;
}

}  // namespace

// sqlite3_open creates a missing file but not its folder, hence mkpath first. A constructor cannot
// use the fatal ASSERT macros, so a failed open is recorded and the test goes on.
RawFile::RawFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db_), SQLITE_OK);
}

// SQLite refuses to close a connection that still has unfinalized statements, so the methods that
// prepare one finalize it before they return.
RawFile::~RawFile() {
  sqlite3_close(db_);
}

void RawFile::run(const QString& sql) {
  char* error = nullptr;
  // sqlite3_exec takes several statements in one text and stops at the first that fails. The
  // message is allocated by SQLite and stays null on success, which sqlite3_free accepts.
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql.toStdString();
  sqlite3_free(error);
}

qint64 RawFile::integer(const QString& sql) {
  // A missing row, a NULL and text that is not a number all read as 0, so an expected 0 does not
  // tell these apart.
  return text(sql).toLongLong();
}

QString RawFile::text(const QString& sql) {
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db_);
  QString value;
  // The expectation above does not stop the method, and a failed prepare leaves the statement
  // null, so it is checked before stepping.
  if (statement && sqlite3_step(statement) == SQLITE_ROW) {
    const auto* bytes = sqlite3_column_text(statement, 0);
    // The bytes belong to the statement and are gone once it is finalized, so they are copied
    // here. A NULL column leaves value a null string, the same as no row at all.
    if (bytes) value = QString::fromUtf8(reinterpret_cast<const char*>(bytes));
  }
  sqlite3_finalize(statement);
  return value;
}

std::map<QString, std::set<QString>> RawFile::tableDefinitions() {
  std::map<QString, std::set<QString>> tables;
  sqlite3_stmt* statement = nullptr;
  // Indexes and triggers have rows in sqlite_master too; the type filter keeps them out of the
  // comparison.
  sqlite3_prepare_v2(db_, "SELECT \"name\", \"sql\" FROM sqlite_master WHERE \"type\" = 'table'",
                     -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const QString name =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const QString sql =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    const QStringList items = definitionItems(sql);
    tables[name] = std::set<QString>(items.begin(), items.end());
  }
  sqlite3_finalize(statement);
  return tables;
}

void writeOldSchemaFile(const QString& path, int version) {
  // The connection closes when the function returns, so the caller can then open the file through
  // the application.
  RawFile file(path);
  for (const TableSpec* table : allTables()) {
    const QString name = QString::fromLatin1(table->name);
    const int tableSince = sinceOr(kTableSince, name, 1);
    if (tableSince > version) continue;
    QStringList items;
    for (const ColumnSpec& column : table->columns) {
      const QString key = name + QLatin1Char('.') + QString::fromLatin1(column.sqlName);
      // At version 14, tracks (since 2) is written without updated_at (since 52). An unlisted
      // column of pins counts as 8, the version of its table, not as 1.
      if (sinceOr(kColumnSince, key, tableSince) <= version) items << columnDefinition(column);
    }
    items << keyClause(*table);
    file.run(QStringLiteral("CREATE TABLE ") + quoteIdentifier(table->name) + QStringLiteral(" (") +
             items.join(QStringLiteral(", ")) + QStringLiteral(")"));
  }
  file.run(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

std::map<QString, std::set<QString>> currentTableDefinitions() {
  std::map<QString, std::set<QString>> tables;
  for (const TableSpec* table : allTables()) {
    std::set<QString>& items = tables[QString::fromLatin1(table->name)];
    // The same columnDefinition() text goes into old files, so a column an upgrade adds must be
    // worded exactly alike to compare equal.
    for (const ColumnSpec& column : table->columns) items.insert(columnDefinition(column));
    items.insert(keyClause(*table));
  }
  return tables;
}

}  // namespace nolvex::testing
