/*
 * Reads and writes the app-wide settings, which live in one row with a fixed id. A setter fills
 * just the columns it changes and sends them through writeAppStats, so settings do not disturb one
 * another. Values with a limited range are brought into it before they are stored. The companion
 * settings also have a cache in memory, filled by a watch or by a save, which reads prefer over
 * the row.
 */
#include <algorithm>
#include <cmath>

#include "models/schedule/ShowUpDays.h"
#include "state/repository/TaskRepository.h"
#include "utils/Json.h"

namespace nolvex {

namespace {

constexpr int kShortestPomodoroMinutes = 1;
constexpr int kFewestShuffleHours = 1;
constexpr int kMostShuffleHours = 168;

// The parsed JSON of a stored column; null for an absent, blank or malformed one.
Json storedJson(const std::optional<AppStat>& row, std::optional<QString> AppStat::*column) {
  // The column is a pointer to member, so one helper serves several JSON columns. Text that fails
  // to parse comes back as a discarded value, and turning it into null gives fromJson a single
  // form for nothing usable.
  if (!row || !((*row).*column) || ((*row).*column)->trimmed().isEmpty()) return Json();
  const Json parsed = parseJson(*((*row).*column));
  return parsed.is_discarded() ? Json() : parsed;
}

}  // namespace

// The id is set here over whatever the caller left in it, so each write lands on the same row.
Status TaskRepository::writeAppStats(AppStatsCompanion columns) {
  columns.id = QString::fromLatin1(kAppStatsId);
  return db_->upsertAppStats(columns);
}

DatabaseWatch TaskRepository::watchAppStats(WatchReceiver<std::optional<AppStat>> receiver) {
  return db_->watchAppStats([this, receiver = std::move(receiver)](auto row) {
    // Only an empty cache is filled, so a later row cannot replace settings that a save has put
    // there. This must come before the receiver call, which moves the row away.
    if (row && !companionCache_) {
      const std::optional<AppStat>& stat = row.value();
      companionCache_ = CompanionSettings::decode(
          stat ? stat->companionJson.value_or(QString()) : QString(), now());
    }
    receiver(std::move(row));
  });
}

// Without a cache this decodes the stored row on each call and does not fill the cache. No row, or
// a row without settings, decodes as an empty text.
Result<CompanionSettings> TaskRepository::companionSettings() {
  if (companionCache_) return Result<CompanionSettings>::success(*companionCache_);
  auto row = appStats();
  if (!row) return Result<CompanionSettings>::failure(row.error());
  return Result<CompanionSettings>::success(CompanionSettings::decode(
      row.value() ? (*row)->companionJson.value_or(QString()) : QString(), now()));
}

// Merges by top-level entry: an overlay value that differs from the default wins, any other leaves
// the base. With a default of 1 and a base of 5, an overlay of 1 gives 5 and an overlay of 7 gives
// 7. An overlay therefore cannot put a value back to its default.
CompanionSettings TaskRepository::onTopOf(const CompanionSettings& base,
                                          const CompanionSettings& overlay, const QDateTime& at) {
  const Json defaults = CompanionSettings().toJson();
  Json merged = base.toJson();
  const Json over = overlay.toJson();
  for (auto entry = over.begin(); entry != over.end(); ++entry) {
    // An entry the defaults lack is compared with null, so it is taken over unless it is null
    // itself.
    const Json fallback = defaults.contains(entry.key()) ? defaults.at(entry.key()) : Json();
    if (entry.value().dump() != fallback.dump()) merged[entry.key()] = entry.value();
  }
  CompanionSettings result = CompanionSettings::decode(dumpJson(merged), at);
  // Access keys live in the credential store, never in the text; keep the caller's.
  result.apiKeys = overlay.apiKeys;
  return result;
}

// Saves the settings as a whole, after two checks that keep stored progress from being lost to a
// caller with an older or blank copy.
Status TaskRepository::setCompanionSettings(const CompanionSettings& settings) {
  const QDateTime at = now();
  CompanionSettings next = settings;
  std::optional<CompanionSettings> known = companionCache_;
  if (!known) {
    auto row = appStats();
    if (!row) return Status::failure(row.error());
    if (row.value() && (*row)->companionJson) {
      known = CompanionSettings::decode(*(*row)->companionJson, at);
      // No cache means nothing has been loaded yet, so settings without a bond may come from plain
      // defaults. Laying them over the stored ones keeps the bond and the other stored values.
      if (known->bond && !next.bond) next = onTopOf(*known, next, at);
    }
  }
  // Once onboarding is settled it stays so; a copy with an earlier step gets the known onboarding
  // back, while its other changes are kept.
  if (known && known->onboarding.step == OnboardingStep::settled &&
      next.onboarding.step != OnboardingStep::settled) {
    next = next.copyWith({.onboarding = known->onboarding});
  }
  // Cached before the write, so a watch that fires meanwhile does not fill an empty cache from the
  // text, which lacks the access keys.
  companionCache_ = next;
  AppStatsCompanion columns;
  columns.companionJson = next.encode();
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setPomodoro(bool enabled, int workMinutes, int breakMinutes) {
  AppStatsCompanion columns;
  columns.pomodoroEnabled = enabled;
  // Zero and negative lengths become one minute; there is no upper limit.
  columns.pomodoroWorkMinutes = std::max(workMinutes, kShortestPomodoroMinutes);
  columns.pomodoroBreakMinutes = std::max(breakMinutes, kShortestPomodoroMinutes);
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setRetentionDays(int days) {
  AppStatsCompanion columns;
  columns.retentionDays = days;
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setClearAttachmentsPolicy(ClearAttachmentsPolicy policy) {
  AppStatsCompanion columns;
  // Stored by name, so reordering the enum does not change the meaning of saved rows.
  columns.clearAttachmentsPolicy = kClearAttachmentsPolicyNames.nameOf(policy);
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setAmbientVolume(double volume) {
  AppStatsCompanion columns;
  // A value that is not a number counts as silence.
  columns.ambientVolume = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setAmbientSound(const std::optional<AmbientSound>& sound) {
  AppStatsCompanion columns;
  columns.ambientSoundId =
      sound ? std::optional<QString>(ambientSoundName(*sound)) : std::optional<QString>();
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setActiveAmbientScene(const std::optional<QString>& path) {
  AppStatsCompanion columns;
  columns.ambientActiveScenePath = path;
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setAmbientBackgroundMuted(bool muted) {
  AppStatsCompanion columns;
  columns.ambientBackgroundMuted = muted;
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setAmbientGlowEnabled(bool enabled) {
  AppStatsCompanion columns;
  columns.ambientGlowEnabled = enabled;
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setThemePack(const std::optional<QString>& packId) {
  AppStatsCompanion columns;
  columns.themePackId = packId;
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setNotificationsEnabled(bool enabled) {
  AppStatsCompanion columns;
  columns.notificationsEnabled = enabled;
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setStreakGraceEnabled(bool enabled) {
  AppStatsCompanion columns;
  columns.streakGraceEnabled = enabled;
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setSecondClockOffset(const std::optional<int>& minutes) {
  AppStatsCompanion columns;
  columns.secondClockOffsetMinutes =
      minutes ? std::optional<qint64>(*minutes) : std::optional<qint64>();
  return writeAppStats(std::move(columns));
}

Status TaskRepository::setCloudSyncState(const std::optional<QString>& json) {
  AppStatsCompanion columns;
  columns.cloudSyncJson = json;
  return writeAppStats(std::move(columns));
}

// No row and an empty column look alike to the caller: a success holding nothing.
Result<std::optional<QString>> TaskRepository::cloudSyncState() {
  auto row = appStats();
  if (!row) return Result<std::optional<QString>>::failure(row.error());
  return Result<std::optional<QString>>::success(row.value() ? (*row)->cloudSyncJson
                                                             : std::nullopt);
}

Status TaskRepository::setNudgeMemory(const NudgeMemory& memory) {
  AppStatsCompanion columns;
  columns.nudgeJson = dumpJson(memory.toJson());
  return writeAppStats(std::move(columns));
}

Result<NudgeMemory> TaskRepository::nudgeMemory() {
  auto row = appStats();
  if (!row) return Result<NudgeMemory>::failure(row.error());
  return Result<NudgeMemory>::success(NudgeMemory::fromJson(storedJson(*row, &AppStat::nudgeJson)));
}

Result<QuietHours> TaskRepository::quietHours() {
  auto row = appStats();
  if (!row) return Result<QuietHours>::failure(row.error());
  return Result<QuietHours>::success(
      QuietHours::fromJson(storedJson(*row, &AppStat::quietHoursJson)));
}

Status TaskRepository::recordExport() {
  AppStatsCompanion columns;
  columns.lastExportedAt = now();
  return writeAppStats(std::move(columns));
}

// Counts at most one open per calendar day, updating the streak, the best streak, the total and
// the list of days together.
Status TaskRepository::recordAppOpen() {
  // Midnights come from calendar days, never from subtracting 24 hours: a day that gains or loses
  // an hour to daylight saving is still one day.
  const QDate today = now().date();
  const QDateTime midnight = today.startOfDay();
  // Reading and writing share a transaction, so two opens cannot both count from the same old row.
  return db_->transaction([&] {
    auto row = appStats();
    if (!row) return Status::failure(row.error());
    AppStatsCompanion columns;
    columns.lastOpenedDay = midnight;
    // The very first open: no row exists, so all counters start at one.
    if (!row.value()) {
      columns.openStreak = 1;
      columns.bestOpenStreak = 1;
      columns.totalOpenDays = 1;
      columns.showUpDaysJson = ShowUpDays::encode({today});
      return writeAppStats(std::move(columns));
    }
    const AppStat& stat = **row;
    // A second open on the same day changes nothing.
    if (stat.lastOpenedDay == midnight) return Status::success();
    const bool yesterday = stat.lastOpenedDay == today.addDays(-1).startOfDay();
    // After a streak of 4 that ended yesterday this gives 5; after a longer gap, or a stored day
    // later than today, it gives 1. The best streak never falls, and the total grows either way.
    const qint64 streak = yesterday ? stat.openStreak + 1 : 1;
    columns.openStreak = streak;
    columns.bestOpenStreak = std::max(stat.bestOpenStreak, streak);
    columns.totalOpenDays = stat.totalOpenDays + 1;
    columns.showUpDaysJson =
        ShowUpDays::encode(ShowUpDays::record(ShowUpDays::decode(stat.showUpDaysJson), today));
    return writeAppStats(std::move(columns));
  });
}

Status TaskRepository::setQuoteShuffleHours(int hours) {
  AppStatsCompanion columns;
  // Kept between one hour and seven days: 0 becomes 1 and 500 becomes 168.
  columns.quoteShuffleHours = std::clamp(hours, kFewestShuffleHours, kMostShuffleHours);
  return writeAppStats(std::move(columns));
}

}  // namespace nolvex
