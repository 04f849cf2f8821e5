#pragma once
// The app-wide settings row of the repository: its one writer.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/AppStatsQueries.h"
#include "data/DatabaseWatch.h"
#include "data/WatchReceiver.h"
#include "models/companion/CompanionSettings.h"
#include "models/companion/NudgeMemory.h"
#include "models/schedule/QuietHours.h"
#include "models/shell/ShellEnums.h"
#include "state/repository/StoreBase.h"
#include "theme/AmbientSound.h"

namespace nolvex {

struct Account;
struct AmbientTuning;
struct GeneratedTrack;
struct HeroLayout;
enum class HeroTile;

class SettingsStore : private StoreBase {
 public:
  SettingsStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
      : StoreBase(std::move(core), repository) {}

  // ============ App-wide settings row (SettingsStore.cpp) ============
  // Each write sets only its own columns of the row "singleton" (creating the row when missing)
  // and records no undo step. Reads that change a counter or list write back in the same
  // transaction, so two writers never lose an update.

  // The one way every store writes the row: the columns that `set` fills, creating the row when
  // missing.
  Status writeAppStats(const std::function<void(AppStatsCompanion&)>& set);
  // Reads the row and writes what `change` fills from it, in one transaction, so that two
  // writers of a counter or list never lose an update; `change` answers false to write nothing.
  Status updateAppStats(
      const std::function<bool(const std::optional<AppStat>&, AppStatsCompanion&)>& change);
  // The stored row; nothing before its first write.
  Result<std::optional<AppStat>> appStats();
  // The row as each emission brings it; the first emission while the companion-settings cache
  // is empty fills the cache from it.
  [[nodiscard]] DatabaseWatch watchAppStats(WatchReceiver<std::optional<AppStat>> receiver);
  // The companion settings last known, once a watched row or a write has filled the cache.
  const std::optional<CompanionSettings>& cachedCompanionSettings() const {
    return companionCache_;
  }
  // The settings to start a change from: the cache when filled, else the stored row's settings.
  Result<CompanionSettings> companionSettings();
  // Empties the companion-settings cache, so the next watched row fills it again.
  void forgetCompanionSettings() { companionCache_.reset(); }
  // Stores the settings; before anything is known, preferences at their defaults keep the stored
  // values of a bonded companion, and a settled onboarding is never replaced by an earlier step.
  Status setCompanionSettings(const CompanionSettings& settings);
  // The overlay's values that differ from the defaults, laid over the base.
  static CompanionSettings onTopOf(const CompanionSettings& base, const CompanionSettings& overlay,
                                   const QDateTime& now);
  // Lengths below one minute are stored as one minute.
  Status setPomodoro(bool enabled, int workMinutes, int breakMinutes);
  Status setRetentionDays(int days);
  Status setClearAttachmentsPolicy(ClearAttachmentsPolicy policy);
  // Clamped to 0 … 1.
  Status setAmbientVolume(double volume);
  Status setAmbientSound(const std::optional<AmbientSound>& sound);
  Status setActiveAmbientScene(const std::optional<QString>& path);
  // Appends a scene (kind "video" exactly, else image); `activate` also shows it.
  Status addAmbientScene(const QString& kind, const QString& path, bool activate,
                         const std::optional<QString>& thumbPath = std::nullopt);
  // Removes every scene of the path; the scene shown is cleared when it was that path.
  Status removeAmbientScene(const QString& path);
  Status setAmbientBackgroundMuted(bool muted);
  Status setAmbientGlowEnabled(bool enabled);
  // Stores the tuning whole; no undo step.
  Status setAmbientTuning(const AmbientTuning& tuning);
  // Reads the stored tuning (`unstored` when the row holds none) and stores what `change` makes
  // of it, in one transaction, so quick changes made before the row is watched back never undo
  // one another; no undo step.
  Status changeAmbientTuning(const AmbientTuning& unstored,
                             const std::function<AmbientTuning(const AmbientTuning&)>& change);
  Status setThemePack(const std::optional<QString>& packId);
  // The chosen theme pack as each change of the row brings it; none before one is chosen.
  [[nodiscard]] DatabaseWatch watchThemePack(WatchReceiver<std::optional<QString>> receiver);
  // The tool server's switch, kept so that the server comes back on at the next start.
  Status setMcpEnabled(bool enabled);
  Status setNotificationsEnabled(bool enabled);
  Status setStreakGraceEnabled(bool enabled);
  Status setSecondClockOffset(const std::optional<int>& minutes);
  // Stores the signed-in account, or clears it for none (signed out).
  Status setAccount(const std::optional<Account>& account);
  Status setCloudSyncState(const std::optional<QString>& json);
  Result<std::optional<QString>> cloudSyncState();
  Status setNudgeMemory(const NudgeMemory& memory);
  // The stored memory; the empty memory when missing or unreadable.
  Result<NudgeMemory> nudgeMemory();
  // The stored quiet hours; 22:00 to 08:00, off, when missing or unreadable.
  Result<QuietHours> quietHours();
  Status recordExport();
  // Counts today's opening once: the streak grows when the last opening was on the previous
  // calendar day, and today joins the show-up days.
  Status recordAppOpen();
  // Clamped to 1 … 168.
  Status setQuoteShuffleHours(int hours);
  Status addQuote(const QString& author, const QString& text);
  // Replaces the first quote of that id, keeping its translation; nothing when none has it.
  Status updateQuote(const QString& author, const QString& id, const QString& text);
  Status removeQuote(const QString& id);
  // Stores the dashboard layout whole; the last write wins.
  Status setHeroLayout(const HeroLayout& layout);
  // Empties the dashboard: every tile hidden in the dock.
  Status resetHeroLayout();
  // Counts one more use of the tile from the dock, at now.
  Status recordHeroTileUse(HeroTile tile);
  // The music library's writes: each reads the stored list and writes it back in one step that
  // records no undo; entries that could not be read are dropped by the write.
  // Appends the track.
  Status addGeneratedTrack(const GeneratedTrack& track);
  // Every track of that id counts one more play; written also when none has it.
  Status markGeneratedTrackPlayed(const QString& id);
  // Removes every track of that id (its rendered file is the caller's to delete); written also
  // when none has it.
  Status removeGeneratedTrack(const QString& id);
  // Stores the score as the best of the game key when it beats the stored best (none counts as
  // 0), starting from the settings known (the cache, else the stored row) so that no other
  // preference is lost; answers whether it became the best. Scores of 0 or less write nothing.
  Result<bool> recordGameScore(const QString& gameKey, std::int64_t score);

 private:
  // Reads the music library, lets `change` edit it and writes it back, as one step.
  Status changeGeneratedTracks(const std::function<void(QList<GeneratedTrack>&)>& change);

  std::optional<CompanionSettings> companionCache_;
};

}  // namespace nolvex
