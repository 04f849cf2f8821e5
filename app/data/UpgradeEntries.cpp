/*
 * Builds the ordered list of schema changes as data; no database is touched until an action's
 * rewrite is called. The helpers create, add and rewrite each fill one kind of UpgradeAction, and
 * upgradeEntries groups these under the version that brought them in. The two rewrites wrap the
 * steps of UpgradeDataSteps, with newId as the source of ids. A rewrite relies on columns added by
 * earlier entries, so an entry's place in the list matters as well as its number.
 */
#include "data/UpgradeEntries.h"

#include "core/Ids.h"
#include "data/UpgradeDataSteps.h"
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

namespace {

using Kind = UpgradeAction::Kind;

// Keeps the address of the spec, which must therefore live as long as the list. It is the table's
// current description, not a snapshot from that version: tracks is created at 2 and extended at 52
// from the same Track::table().
UpgradeAction create(const TableSpec& table) {
  return {Kind::CreateTable, &table, {}, {}};
}

// The names are kept as bare pointers, so they must be string literals or live as long as the list
// does.
UpgradeAction add(const TableSpec& table, std::vector<const char*> columns) {
  return {Kind::AddColumns, &table, std::move(columns), {}};
}

// Wraps a step that returns a Result into the Status form an action holds. The step is captured by
// value, so the action does not depend on the argument staying alive.
template <class Step>
UpgradeAction rewrite(Step step) {
  // The table is null for this kind, so code running an action must look at the kind before using
  // the table.
  return {Kind::RewriteRows, nullptr, {}, [step](AppDatabase& db) -> Status {
            // The number of rows the step changed is dropped here; only its error is passed on.
            const auto done = step(db);
            return done ? Status::success() : Status::failure(done.error());
          }};
}

// Listed at 37 because it fills page_blocks_json, which the entry for 34 adds.
Result<int> backfillPages(AppDatabase& db) {
  return backfillDefaultPageBlocks(db, newId);
}

// Listed at 54, after 52 has given tracks the updated_at column that a lane appended by this step
// is written with.
Result<int> spreadBlocks(AppDatabase& db) {
  return spreadOverlappingBlocks(db, newId);
}

}  // namespace

// Since the list is not sorted by version, each entry has to be compared with the file's version
// on its own; stopping at a position or searching by halves would pick wrongly. A file at 66 needs
// 67, 69 and 68, must pass over the 64 and 63 that follow them, and then needs 70, 71 and 74.
// Versions such as 72 and 73 have no entry because they have nothing to run.
const std::vector<UpgradeEntry>& upgradeEntries() {
  const TableSpec& tasks = TaskBlock::table();
  const TableSpec& stats = AppStat::table();
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. A new change goes where it must run relative to the others, normally at the end.
  static const std::vector<UpgradeEntry> entries{
      {2, {create(Track::table()), add(tasks, {"track_id"})}},
      {3, {add(tasks, {"priority", "streak_group_id"})}},
      {4, {create(stats)}},
      {5, {add(stats, {"clear_attachments_policy"})}},
      {6, {add(tasks, {"recurrence_interval_days"})}},
      {7, {add(tasks, {"weekly_target"}), add(stats, {"streak_grace_enabled"})}},
      {8, {create(Pin::table())}},
      {9, {add(stats, {"hero_layout_json"})}},
      {10, {add(stats, {"notifications_enabled"})}},
      {11, {add(tasks, {"additional_pages_json"})}},
      {12, {add(tasks, {"unscheduled"})}},
      {13, {add(stats, {"last_exported_at", "second_clock_offset_minutes"})}},
      {14,
       {add(Marker::table(), {"recurrence", "lead_days"}), add(tasks, {"recurrence_rule"}),
        create(HabitStack::table())}},
      {15,
       {add(SavedSelection::table(), {"rule_json"}), create(DailyNote::table()),
        create(ContentVersion::table())}},
      {16, {add(tasks, {"external_uid", "external_source"})}},
      {17, {add(stats, {"mcp_enabled", "mcp_token"})}},
      {18, {create(BoardItem::table())}},
      {19, {create(BoardConnection::table())}},
      {20, {add(BoardConnection::table(), {"color_value"})}},
      {21, {add(stats, {"hero_usage_json"})}},
      {22, {add(BoardItem::table(), {"block_id"})}},
      {23, {add(tasks, {"never_expires", "trimmed_at"}), add(stats, {"retention_days"})}},
      {24, {add(tasks, {"icon"})}},
      {25, {add(tasks, {"tags_json"})}},
      {26, {add(tasks, {"properties_json"})}},
      {27, {add(tasks, {"parent_id"})}},
      {28, {add(stats, {"ambient_sound_id", "ambient_volume"})}},
      {29, {add(tasks, {"due_at"})}},
      {30, {add(stats, {"pomodoro_enabled", "pomodoro_work_minutes", "pomodoro_break_minutes"})}},
      {31, {add(stats, {"reward_points", "rewards_json"})}},
      {32, {create(ChecklistSnippet::table())}},
      {33, {add(tasks, {"adaptive_interval_days", "adaptive_ease_factor"})}},
      {34, {add(tasks, {"page_blocks_json"})}},
      {35, {add(tasks, {"board_frame_json"})}},
      {36, {add(stats, {"theme_pack_id"})}},
      {37, {rewrite(backfillPages)}},
      {38, {add(BoardItem::table(), {"angle"}), add(BoardConnection::table(), {"style"})}},
      {39, {create(Recipe::table())}},
      {40, {add(tasks, {"seal_code_hash", "seal_delay_minutes"})}},
      {41,
       {add(stats,
            {"ambient_scenes_json", "ambient_active_scene_path", "ambient_background_muted"})}},
      {42, {add(stats, {"ambient_tuning_json"})}},
      {43, {add(stats, {"user_quotes_json"})}},
      {44, {add(stats, {"quote_shuffle_hours"})}},
      {45, {add(stats, {"show_up_days_json"})}},
      {46, {add(stats, {"ambient_glow_enabled"})}},
      {47, {add(stats, {"companion_json"})}},
      {48, {add(tasks, {"exclude_from_learning"})}},
      {49, {add(stats, {"generated_tracks_json"})}},
      {50, {add(tasks, {"comments_json"})}},
      {51, {add(BoardItem::table(), {"group_id", "locked"})}},
      {52,
       {add(Track::table(), {"updated_at"}), add(Marker::table(), {"updated_at"}),
        add(HabitStack::table(), {"updated_at"}), add(Pin::table(), {"updated_at"}),
        add(SavedSelection::table(), {"updated_at"}),
        add(ChecklistSnippet::table(), {"updated_at"}), add(Recipe::table(), {"updated_at"}),
        add(BoardConnection::table(), {"updated_at"}), create(SyncTombstone::table())}},
      {53, {add(stats, {"account_json"})}},
      {54, {rewrite(spreadBlocks)}},
      {55, {add(SavedSelection::table(), {"lens_json"})}},
      {56, {add(tasks, {"collection_json"})}},
      {57, {add(stats, {"bunny_visits", "voice_words"})}},
      {58, {add(stats, {"sync_enabled"})}},
      {59, {add(stats, {"saved_json"})}},
      {60, {create(ArchivedMessage::table())}},
      {61, {add(stats, {"quiet_hours_json"})}},
      {62, {add(stats, {"muted_rooms_json"})}},
      {65, {add(Track::table(), {"cospace_id"})}},
      {66, {add(stats, {"cospace_settings_json"})}},
      {67, {add(stats, {"ask_topics_json"})}},
      {69, {add(stats, {"desk_rhythm_json", "desk_aware"})}},
      {68, {add(stats, {"always_on_top", "close_keeps_running", "perch_told_at", "perch_spot"})}},
      {64, {add(stats, {"nudge_json"})}},
      {63, {add(stats, {"room_drafts_json"})}},
      {70, {add(Track::table(), {"archived_at"})}},
      {71, {add(stats, {"inbox_adopted_json"})}},
      {74, {add(stats, {"cloud_sync_json"})}},
  };
  return entries;
}

}  // namespace nolvex
