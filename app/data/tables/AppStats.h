/*
 * Builds the app_stats types from a single column list: each X line becomes a field of AppStat, a
 * slot of AppStatsCompanion and, in AppStats.cpp, an entry of the table's column array. The three
 * expansions walk the same list, so a column has the same position in each, and adding, moving or
 * retyping a line changes them together. Defaults are SQL text, which is why string defaults carry
 * their own single quotes ('never', '[]') while numbers and booleans are bare digits. AppStat
 * stands for a whole row; the companion can leave columns absent, and insert fills one from an id
 * plus optional extras.
 */
#pragma once
// The app_stats table (the one app-wide row of counters, settings and documents): its columns, row
// record and partial row.

#include "data/records/Record.h"

// One line per column, in table order: X(field, "sql_name", ValueType, Nullness, default SQL).
#define NOLVEX_APP_STATS_COLUMNS(X)                                                      \
  X(id, "id", Text, NotNull, nullptr)                                                    \
  X(lastOpenedDay, "last_opened_day", DateTime, Nullable, nullptr)                       \
  X(openStreak, "open_streak", Integer, NotNull, "0")                                    \
  X(bestOpenStreak, "best_open_streak", Integer, NotNull, "0")                           \
  X(totalOpenDays, "total_open_days", Integer, NotNull, "0")                             \
  X(showUpDaysJson, "show_up_days_json", Text, Nullable, nullptr)                        \
  X(clearAttachmentsPolicy, "clear_attachments_policy", Text, NotNull, "'never'")        \
  X(retentionDays, "retention_days", Integer, NotNull, "0")                              \
  X(streakGraceEnabled, "streak_grace_enabled", Boolean, NotNull, "0")                   \
  X(heroLayoutJson, "hero_layout_json", Text, Nullable, nullptr)                         \
  X(notificationsEnabled, "notifications_enabled", Boolean, NotNull, "1")                \
  X(bunnyVisits, "bunny_visits", Boolean, NotNull, "1")                                  \
  X(voiceWords, "voice_words", Text, Nullable, nullptr)                                  \
  X(syncEnabled, "sync_enabled", Boolean, NotNull, "0")                                  \
  X(savedJson, "saved_json", Text, Nullable, nullptr)                                    \
  X(quietHoursJson, "quiet_hours_json", Text, Nullable, nullptr)                         \
  X(cospaceSettingsJson, "cospace_settings_json", Text, Nullable, nullptr)               \
  X(askTopicsJson, "ask_topics_json", Text, Nullable, nullptr)                           \
  X(mutedRoomsJson, "muted_rooms_json", Text, Nullable, nullptr)                         \
  X(roomDraftsJson, "room_drafts_json", Text, Nullable, nullptr)                         \
  X(nudgeJson, "nudge_json", Text, Nullable, nullptr)                                    \
  X(lastExportedAt, "last_exported_at", DateTime, Nullable, nullptr)                     \
  X(secondClockOffsetMinutes, "second_clock_offset_minutes", Integer, Nullable, nullptr) \
  X(mcpEnabled, "mcp_enabled", Boolean, NotNull, "0")                                    \
  X(mcpToken, "mcp_token", Text, Nullable, nullptr)                                      \
  X(heroUsageJson, "hero_usage_json", Text, Nullable, nullptr)                           \
  X(ambientSoundId, "ambient_sound_id", Text, Nullable, nullptr)                         \
  X(ambientVolume, "ambient_volume", Real, NotNull, "0.5")                               \
  X(pomodoroEnabled, "pomodoro_enabled", Boolean, NotNull, "0")                          \
  X(pomodoroWorkMinutes, "pomodoro_work_minutes", Integer, NotNull, "25")                \
  X(pomodoroBreakMinutes, "pomodoro_break_minutes", Integer, NotNull, "5")               \
  X(rewardPoints, "reward_points", Integer, NotNull, "0")                                \
  X(rewardsJson, "rewards_json", Text, NotNull, "'[]'")                                  \
  X(themePackId, "theme_pack_id", Text, Nullable, nullptr)                               \
  X(ambientScenesJson, "ambient_scenes_json", Text, Nullable, nullptr)                   \
  X(ambientActiveScenePath, "ambient_active_scene_path", Text, Nullable, nullptr)        \
  X(ambientBackgroundMuted, "ambient_background_muted", Boolean, NotNull, "1")           \
  X(ambientGlowEnabled, "ambient_glow_enabled", Boolean, NotNull, "1")                   \
  X(ambientTuningJson, "ambient_tuning_json", Text, Nullable, nullptr)                   \
  X(accountJson, "account_json", Text, Nullable, nullptr)                                \
  X(companionJson, "companion_json", Text, Nullable, nullptr)                            \
  X(userQuotesJson, "user_quotes_json", Text, Nullable, nullptr)                         \
  X(quoteShuffleHours, "quote_shuffle_hours", Integer, Nullable, nullptr)                \
  X(generatedTracksJson, "generated_tracks_json", Text, Nullable, nullptr)               \
  X(alwaysOnTop, "always_on_top", Boolean, NotNull, "1")                                 \
  X(closeKeepsRunning, "close_keeps_running", Boolean, NotNull, "1")                     \
  X(perchToldAt, "perch_told_at", DateTime, Nullable, nullptr)                           \
  X(perchSpot, "perch_spot", Text, Nullable, nullptr)                                    \
  X(deskRhythmJson, "desk_rhythm_json", Text, Nullable, nullptr)                         \
  X(deskAware, "desk_aware", Boolean, NotNull, "1")                                      \
  X(inboxAdoptedJson, "inbox_adopted_json", Text, Nullable, nullptr)                     \
  X(cloudSyncJson, "cloud_sync_json", Text, Nullable, nullptr)

namespace nolvex {

// A Nullable column can be empty, and that differs from zero: secondClockOffsetMinutes with no
// value is not the same as an offset of 0, so readers must handle both. NotNull columns such as
// openStreak have no empty state. Unlike Pin or Marker, this type declares no toCompanion; writes
// name their columns through AppStatsCompanion.
struct AppStat {
  // The member macro below takes the same list, so a new column needs no second hand-kept entry in
  // this struct.
  NOLVEX_APP_STATS_COLUMNS(NOLVEX_ROW_FIELD)
  NOLVEX_ROW_MEMBERS(AppStat, NOLVEX_APP_STATS_COLUMNS)
};
// Equal rows must give equal hashes, so a change to how a field is compared has to be matched in
// how it is hashed.
NOLVEX_DECLARE_HASH(AppStat)

struct AppStatsCompanion {
  // An absent slot leaves its column out of the write, which is different from a present NULL. On
  // insert, an absent ambientVolume therefore takes the SQL default 0.5, while a present 0.2 is
  // stored as 0.2. Of the NotNull columns, id alone has no default, which is why insert asks for
  // nothing else as a plain value.
  NOLVEX_APP_STATS_COLUMNS(NOLVEX_COMPANION_SLOT)
  NOLVEX_COMPANION_MEMBERS(AppStatsCompanion, NOLVEX_APP_STATS_COLUMNS)

  // The columns an insert requires as plain values; the rest absent unless given.
  static AppStatsCompanion insert(QString id, AppStatsCompanion others = {});
};
// The companion needs its own hash because its slots can be absent, a state a full row does not
// have.
NOLVEX_DECLARE_HASH(AppStatsCompanion)

}  // namespace nolvex
