/*
 * Keeps the planner's settings in one database row, whose columns hold plain values or JSON text.
 * Simple setters fill just their own columns and hand them to writeAppStats, while changes that
 * depend on the stored value, such as lists and streaks, read and write inside the one transaction
 * of updateAppStats. The companion's settings are also held in memory: once known, that copy
 * answers reads and is what a new value is checked against. Some writes run as write steps, so
 * that they can join a larger step of the caller.
 */
#include <algorithm>
#include <cmath>

#include "core/Ids.h"
#include "core/Json.h"
#include "data/AppDatabase.h"
#include "models/account/Account.h"
#include "models/dashboard/HeroLayout.h"
#include "models/dashboard/HeroUsage.h"
#include "models/schedule/ShowUpDays.h"
#include "models/shell/Quote.h"
#include "models/shell/QuoteRotation.h"
#include "models/sound/GeneratedTrack.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/AmbientScene.h"
#include "theme/AmbientTuning.h"

namespace nolvex {

namespace {

constexpr int kShortestPomodoroMinutes = 1;

// The parsed JSON of a stored column; null for an absent, blank or malformed one.
Json storedJson(const std::optional<AppStat>& row, std::optional<QString> AppStat::*column) {
  // The column comes as a member pointer, so one helper serves each optional text column of the
  // row.
  if (!row || !((*row).*column) || ((*row).*column)->trimmed().isEmpty()) return Json();
  const Json parsed = parseJson(*((*row).*column));
  // A discarded parse result is turned into a plain null, so the fromJson readers meet one form of
  // "nothing stored" and broken text does not become an error.
  return parsed.is_discarded() ? Json() : parsed;
}

}  // namespace

// Each write of the row in this store ends here. The callback should fill only the columns it
// means to change.
Status SettingsStore::writeAppStats(const std::function<void(AppStatsCompanion&)>& set) {
  AppStatsCompanion columns;
  set(columns);
  // Set after the callback has run, so that no callback can direct the write to another row.
  columns.id = QString::fromLatin1(kAppStatsId);
  return db_->upsertAppStats(columns);
}

// Read, decision and write share one transaction, so a list or counter is changed from the value
// that is really stored. The callback gets an empty optional when there is no row yet; when it
// returns false, nothing is written, whatever it filled in, and the result is still success.
Status SettingsStore::updateAppStats(
    const std::function<bool(const std::optional<AppStat>&, AppStatsCompanion&)>& change) {
  return db_->transaction([&] {
    auto row = appStats();
    if (!row) return Status::failure(row.error());
    AppStatsCompanion filled;
    if (!change(*row, filled)) return Status::success();
    return writeAppStats([&](AppStatsCompanion& columns) { columns = filled; });
  });
}

// The first row delivered without an error fills the companion cache if it is still empty; later
// rows leave it alone, so a newer value set in memory is not replaced by a delivery. The callback
// uses this store, so the watch must end before the store does.
DatabaseWatch SettingsStore::watchAppStats(WatchReceiver<std::optional<AppStat>> receiver) {
  return db_->watchAppStats([this, receiver = std::move(receiver)](auto row) {
    if (row && !companionCache_) {
      const std::optional<AppStat>& stat = row.value();
      companionCache_ = CompanionSettings::decode(
          stat ? stat->companionJson.value_or(QString()) : QString(), now());
    }
    receiver(std::move(row));
  });
}

// The copy in memory wins over the row. When there is none, the row is decoded for this call
// without filling the cache; only the watch and setCompanionSettings do that.
Result<CompanionSettings> SettingsStore::companionSettings() {
  if (companionCache_) return Result<CompanionSettings>::success(*companionCache_);
  auto row = appStats();
  if (!row) return Result<CompanionSettings>::failure(row.error());
  return Result<CompanionSettings>::success(CompanionSettings::decode(
      row.value() ? (*row)->companionJson.value_or(QString()) : QString(), now()));
}

// Lays the overlay's entries over the base where they differ from the defaults. With a default of
// 1 and a base of 5, an overlay of 7 gives 7, but an overlay of 1 leaves the 5, so a field cannot
// be put back to its default this way. Only top-level entries are compared, so a nested object
// that differs replaces the base's as a whole.
CompanionSettings SettingsStore::onTopOf(const CompanionSettings& base,
                                         const CompanionSettings& overlay, const QDateTime& at) {
  const Json defaults = CompanionSettings().toJson();
  Json merged = base.toJson();
  const Json over = overlay.toJson();
  for (auto entry = over.begin(); entry != over.end(); ++entry) {
    // A key the defaults lack is compared with null, so the overlay's entry wins unless it is null
    // itself.
    const Json fallback = defaults.contains(entry.key()) ? defaults.at(entry.key()) : Json();
    if (entry.value().dump() != fallback.dump()) merged[entry.key()] = entry.value();
  }
  CompanionSettings result = CompanionSettings::decode(dumpJson(merged), at);
  // Access keys live in the credential store, never in the text; keep the caller's.
  result.apiKeys = overlay.apiKeys;
  return result;
}

// With the cache empty, the caller may have built its value without knowing the stored one, so the
// row is read first; if that fails, nothing is written or cached.
Status SettingsStore::setCompanionSettings(const CompanionSettings& settings) {
  const QDateTime at = now();
  CompanionSettings next = settings;
  std::optional<CompanionSettings> known = companionCache_;
  if (!known) {
    auto row = appStats();
    if (!row) return Status::failure(row.error());
    if (row.value() && (*row)->companionJson) {
      known = CompanionSettings::decode(*(*row)->companionJson, at);
      // Stored settings with a bond meeting new ones without it are merged, or a value built from
      // defaults would wipe out what the row holds. Once the cache is filled, the new value is
      // taken without this merge.
      if (known->bond && !next.bond) next = onTopOf(*known, next, at);
    }
  }
  // Onboarding that has settled does not go back to an earlier step, even when the caller passes
  // an older copy; the other fields of the new value still go in.
  if (known && known->onboarding.step == OnboardingStep::settled &&
      next.onboarding.step != OnboardingStep::settled) {
    next = next.copyWith({.onboarding = known->onboarding});
  }
  // The cache gets the value itself, not its encoded text, so it still carries the access keys
  // that the text leaves out.
  companionCache_ = next;
  return writeAppStats([&](AppStatsCompanion& columns) { columns.companionJson = next.encode(); });
}

Status SettingsStore::setPomodoro(bool enabled, int workMinutes, int breakMinutes) {
  return writeAppStats([&](AppStatsCompanion& columns) {
    columns.pomodoroEnabled = enabled;
    // Lengths below one minute are raised to one and there is no upper limit here: 0 and 5 are
    // stored as 1 and 5.
    columns.pomodoroWorkMinutes = std::max(workMinutes, kShortestPomodoroMinutes);
    columns.pomodoroBreakMinutes = std::max(breakMinutes, kShortestPomodoroMinutes);
  });
}

// The number is stored as given, so any limits have to be applied by the caller.
Status SettingsStore::setRetentionDays(int days) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.retentionDays = days; });
}

Status SettingsStore::setClearAttachmentsPolicy(ClearAttachmentsPolicy policy) {
  return writeAppStats([&](AppStatsCompanion& columns) {
    // The policy is stored by its name in the table, so changing a name there would leave rows
    // already written with one it no longer knows.
    columns.clearAttachmentsPolicy = kClearAttachmentsPolicyNames.nameOf(policy);
  });
}

Status SettingsStore::setAmbientVolume(double volume) {
  // A value that is not a number counts as silence.
  const double level = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
  return writeAppStats([&](AppStatsCompanion& columns) { columns.ambientVolume = level; });
}

Status SettingsStore::setAmbientSound(const std::optional<AmbientSound>& sound) {
  return writeAppStats([&](AppStatsCompanion& columns) {
    columns.ambientSoundId =
        sound ? std::optional<QString>(ambientSoundName(*sound)) : std::optional<QString>();
  });
}

Status SettingsStore::setActiveAmbientScene(const std::optional<QString>& path) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.ambientActiveScenePath = path; });
}

Status SettingsStore::setAmbientBackgroundMuted(bool muted) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.ambientBackgroundMuted = muted; });
}

Status SettingsStore::setAmbientGlowEnabled(bool enabled) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.ambientGlowEnabled = enabled; });
}

// The text is encoded before the step opens, so the step holds only the write itself.
Status SettingsStore::setAmbientTuning(const AmbientTuning& tuning) {
  const QString text = encodeAmbientTuning(tuning);
  return inStep(QString(), [&](WriteStep&) {
    return writeAppStats([&](AppStatsCompanion& columns) { columns.ambientTuningJson = text; });
  });
}

// The change is applied to the tuning stored at that moment, not to a copy the caller read
// earlier, so two changes in a row build on each other. The caller's unstored tuning is the
// starting point when the row, the column or its text is empty.
Status SettingsStore::changeAmbientTuning(
    const AmbientTuning& unstored, const std::function<AmbientTuning(const AmbientTuning&)>& change) {
  return inStep(QString(), [&](WriteStep&) {
    return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
      const bool stored = row && row->ambientTuningJson && !row->ambientTuningJson->isEmpty();
      const AmbientTuning current = stored ? decodeAmbientTuning(row->ambientTuningJson) : unstored;
      columns.ambientTuningJson = encodeAmbientTuning(change(current));
      return true;
    });
  });
}

Status SettingsStore::setThemePack(const std::optional<QString>& packId) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.themePackId = packId; });
}

// No row and a row without a pack both reach the receiver as an empty optional. Deliveries are not
// compared with the last one, so the same pack can arrive twice.
DatabaseWatch SettingsStore::watchThemePack(WatchReceiver<std::optional<QString>> receiver) {
  return db_->watchAppStats([receiver = std::move(receiver)](Result<std::optional<AppStat>> row) {
    if (!row) {
      receiver(Result<std::optional<QString>>::failure(row.error()));
      return;
    }
    receiver(Result<std::optional<QString>>::success(row.value() ? row.value()->themePackId
                                                                 : std::nullopt));
  });
}

Status SettingsStore::setMcpEnabled(bool enabled) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.mcpEnabled = enabled; });
}

Status SettingsStore::setNotificationsEnabled(bool enabled) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.notificationsEnabled = enabled; });
}

Status SettingsStore::setStreakGraceEnabled(bool enabled) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.streakGraceEnabled = enabled; });
}

// An empty optional removes the offset, which is different from an offset of 0 minutes.
Status SettingsStore::setSecondClockOffset(const std::optional<int>& minutes) {
  return writeAppStats([&](AppStatsCompanion& columns) {
    columns.secondClockOffsetMinutes =
        minutes ? std::optional<qint64>(*minutes) : std::optional<qint64>();
  });
}

Status SettingsStore::setAccount(const std::optional<Account>& account) {
  return inStep(QString(), [&](WriteStep&) {
    return writeAppStats(
        [&](AppStatsCompanion& columns) { columns.accountJson = Account::encode(account); });
  });
}

Status SettingsStore::setCloudSyncState(const std::optional<QString>& json) {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.cloudSyncJson = json; });
}

// The text is handed out unparsed; an absent row and an absent column look the same to the caller.
Result<std::optional<QString>> SettingsStore::cloudSyncState() {
  auto row = appStats();
  if (!row) return Result<std::optional<QString>>::failure(row.error());
  return Result<std::optional<QString>>::success(row.value() ? (*row)->cloudSyncJson
                                                             : std::nullopt);
}

Status SettingsStore::setNudgeMemory(const NudgeMemory& memory) {
  return writeAppStats(
      [&](AppStatsCompanion& columns) { columns.nudgeJson = dumpJson(memory.toJson()); });
}

// Only a failed read of the row is a failure. Missing or malformed text reaches fromJson as null.
Result<NudgeMemory> SettingsStore::nudgeMemory() {
  auto row = appStats();
  if (!row) return Result<NudgeMemory>::failure(row.error());
  return Result<NudgeMemory>::success(NudgeMemory::fromJson(storedJson(*row, &AppStat::nudgeJson)));
}

Result<QuietHours> SettingsStore::quietHours() {
  auto row = appStats();
  if (!row) return Result<QuietHours>::failure(row.error());
  return Result<QuietHours>::success(
      QuietHours::fromJson(storedJson(*row, &AppStat::quietHoursJson)));
}

Status SettingsStore::recordExport() {
  return writeAppStats([&](AppStatsCompanion& columns) { columns.lastExportedAt = now(); });
}

Status SettingsStore::recordAppOpen() {
  // Midnights come from calendar days, never from subtracting 24 hours: a day that gains or loses
  // an hour to daylight saving is still one day.
  const QDate today = now().date();
  const QDateTime midnight = today.startOfDay();
  // With a streak of 4, a best of 6 and 20 days in all, opening on the next day gives 5, 6 and 21.
  // Opening after a gap of a day or more gives 1, 6 and 21.
  return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
    columns.lastOpenedDay = midnight;
    if (!row) {
      columns.openStreak = 1;
      columns.bestOpenStreak = 1;
      columns.totalOpenDays = 1;
      columns.showUpDaysJson = ShowUpDays::encode({today});
      return true;
    }
    // Further opens on the same day write nothing, so the counts grow at most once a day; the day
    // filled in above is dropped with the rest.
    if (row->lastOpenedDay == midnight) return false;
    // Yesterday's midnight is worked out from the calendar as well, so it equals the value stored
    // by that day's open even when the day had 23 or 25 hours.
    const bool yesterday = row->lastOpenedDay == today.addDays(-1).startOfDay();
    const qint64 streak = yesterday ? row->openStreak + 1 : 1;
    columns.openStreak = streak;
    columns.bestOpenStreak = std::max(row->bestOpenStreak, streak);
    columns.totalOpenDays = row->totalOpenDays + 1;
    columns.showUpDaysJson =
        ShowUpDays::encode(ShowUpDays::record(ShowUpDays::decode(row->showUpDaysJson), today));
    return true;
  });
}

Status SettingsStore::setQuoteShuffleHours(int hours) {
  return writeAppStats([&](AppStatsCompanion& columns) {
    columns.quoteShuffleHours = std::clamp(hours, kFewestQuoteShuffleHours, kMostQuoteShuffleHours);
  });
}

// The dashboard's writes run as write steps of their own (or join the caller's); they note no
// rows, so they never become an undo step.
Status SettingsStore::setHeroLayout(const HeroLayout& layout) {
  const QString text = layout.encode();
  return inStep(QString(), [&](WriteStep&) {
    return writeAppStats([&](AppStatsCompanion& columns) { columns.heroLayoutJson = text; });
  });
}

// Writes the all-docked layout out in full instead of emptying the column.
Status SettingsStore::resetHeroLayout() {
  return setHeroLayout(HeroLayout::allDocked());
}

Status SettingsStore::recordHeroTileUse(HeroTile tile) {
  return inStep(QString(), [&](WriteStep& step) {
    return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
      const HeroUsage usage = HeroUsage::decode(row ? row->heroUsageJson : std::nullopt);
      // The step's own moment is used, so a use recorded inside a larger step carries the same
      // time as the rest of that step.
      columns.heroUsageJson = usage.recording(tile, step.now()).encode();
      return true;
    });
  });
}

// The track goes to the end of the list without a look for one with the same id.
Status SettingsStore::addGeneratedTrack(const GeneratedTrack& track) {
  return changeGeneratedTracks([&](QList<GeneratedTrack>& tracks) { tracks.append(track); });
}

// An unknown id changes no count and still succeeds; the list is then written back as it was.
Status SettingsStore::markGeneratedTrackPlayed(const QString& id) {
  return changeGeneratedTracks([&](QList<GeneratedTrack>& tracks) {
    for (GeneratedTrack& track : tracks) {
      if (track.id == id) ++track.played;
    }
  });
}

Status SettingsStore::removeGeneratedTrack(const QString& id) {
  return changeGeneratedTracks([&](QList<GeneratedTrack>& tracks) {
    tracks.removeIf([&](const GeneratedTrack& track) { return track.id == id; });
  });
}

// The whole list is decoded, changed in place and encoded again in one transaction, so a callback
// sees the tracks as stored and no change made in between is lost. With no row or column yet,
// decoding starts from an empty optional.
Status SettingsStore::changeGeneratedTracks(
    const std::function<void(QList<GeneratedTrack>&)>& change) {
  return inStep(QString(), [&](WriteStep&) {
    return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
      QList<GeneratedTrack> tracks =
          decodeGeneratedTracks(row ? row->generatedTracksJson : std::nullopt);
      change(tracks);
      columns.generatedTracksJson = encodeGeneratedTracks(tracks);
      return true;
    });
  });
}

// Any kind other than exactly "video" is taken as an image. A path already in the list is added a
// second time.
Status SettingsStore::addAmbientScene(const QString& kind, const QString& path, bool activate,
                                      const std::optional<QString>& thumbPath) {
  return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
    QList<AmbientScene> scenes = decodeAmbientScenes(row ? row->ambientScenesJson : std::nullopt);
    scenes.append(AmbientScene{
        path,
        kind == QLatin1String("video") ? AmbientScene::Kind::video : AmbientScene::Kind::image,
        thumbPath});
    columns.ambientScenesJson = encodeAmbientScenes(scenes);
    // Without activate the column is not filled in, so the scene shown now is not touched by this
    // call.
    if (activate) columns.ambientActiveScenePath = path;
    return true;
  });
}

// Each entry with the path goes, so one added twice is removed in one call.
Status SettingsStore::removeAmbientScene(const QString& path) {
  return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
    QList<AmbientScene> scenes = decodeAmbientScenes(row ? row->ambientScenesJson : std::nullopt);
    scenes.removeIf([&](const AmbientScene& scene) { return scene.path == path; });
    columns.ambientScenesJson = encodeAmbientScenes(scenes);
    const std::optional<QString> shown = row ? row->ambientActiveScenePath : std::nullopt;
    // The active scene must not point at an entry that is gone, so it is cleared when it was the
    // removed one and otherwise written back unchanged.
    columns.ambientActiveScenePath = shown == path ? std::nullopt : shown;
    return true;
  });
}

Status SettingsStore::addQuote(const QString& author, const QString& text) {
  return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
    QList<Quote> quotes = decodeQuotes(row ? row->userQuotesJson : std::nullopt);
    quotes.append(Quote{newId(), text, author, std::nullopt});
    columns.userQuotesJson = encodeQuotes(quotes);
    return true;
  });
}

// Mind the order of the arguments: all three are texts, so the compiler will not notice a swapped
// id and text, and addQuote takes the text second.
Status SettingsStore::updateQuote(const QString& author, const QString& id, const QString& text) {
  return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
    QList<Quote> quotes = decodeQuotes(row ? row->userQuotesJson : std::nullopt);
    const auto found = std::find_if(quotes.begin(), quotes.end(),
                                    [&](const Quote& quote) { return quote.id == id; });
    // An unknown id writes nothing and is reported as success, so the caller cannot tell it from a
    // change that was made.
    if (found == quotes.end()) return false;
    *found = Quote{id, text, author, found->ja};
    columns.userQuotesJson = encodeQuotes(quotes);
    return true;
  });
}

// Unlike updateQuote, an unknown id still writes the list back, with the same quotes in it.
Status SettingsStore::removeQuote(const QString& id) {
  return updateAppStats([&](const std::optional<AppStat>& row, AppStatsCompanion& columns) {
    QList<Quote> quotes = decodeQuotes(row ? row->userQuotesJson : std::nullopt);
    quotes.removeIf([&](const Quote& quote) { return quote.id == id; });
    columns.userQuotesJson = encodeQuotes(quotes);
    return true;
  });
}

Result<std::optional<AppStat>> SettingsStore::appStats() {
  return db_->getAppStats();
}

}  // namespace nolvex
