/*
 * Derives three ambient values from the app-wide stats row and recomputes them when that row
 * changes. Each cell first unwraps the row to a plain pointer, for which a row not loaded and a
 * row that does not exist look the same, and then reads its own fields. The backdrop cell takes
 * its scenes from the scenes cell, so the stored list is decoded in one place.
 */
#include "state/ambience/AmbienceCells.h"

#include "state/companion/CompanionSettingsCells.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex {
namespace {

// The guide version whose users keep the moving backdrop when they never stored a tuning.
constexpr std::int64_t kMovingBackdropGuideVersion = 10;

// The pointer leads into the row passed in, so it must not be kept beyond the recompute that asked
// for it.
const AppStat* loadedAmbienceRow(const AsyncValue<std::optional<AppStat>>& row) {
  return row.hasValue() && row.value() ? &*row.value() : nullptr;
}

}  // namespace

const Cell<AmbientTuning> ambientTuningProvider{
    "ambientTuningProvider", [](Ref& ref) {
      const AppStat* row = loadedAmbienceRow(ref.watch(appStatsProvider));
      // An empty text counts as nothing stored and falls through to the defaults, as does a row
      // not loaded yet.
      if (row && row->ambientTuningJson && !row->ambientTuningJson->isEmpty()) {
        return decodeAmbientTuning(row->ambientTuningJson);
      }
      return ref.watch(companionSettingsProvider).guideSeenVersion == kMovingBackdropGuideVersion
                 ? AmbientTuning::defaults()
                 : AmbientTuning::stillDefaults();
    }};

const Cell<QList<AmbientScene>> ambientScenesProvider{
    "ambientScenesProvider", [](Ref& ref) {
      const AppStat* row = loadedAmbienceRow(ref.watch(appStatsProvider));
      return row ? decodeAmbientScenes(row->ambientScenesJson) : QList<AmbientScene>();
    }};

const Cell<std::optional<AmbientBackground>> ambientBackgroundProvider{
    "ambientBackgroundProvider", [](Ref& ref) -> std::optional<AmbientBackground> {
      const AppStat* row = loadedAmbienceRow(ref.watch(appStatsProvider));
      if (!row || !row->ambientActiveScenePath) return std::nullopt;
      const QString active = *row->ambientActiveScenePath;
      const bool muted = row->ambientBackgroundMuted;
      for (const AmbientScene& scene : ref.watch(ambientScenesProvider)) {
        if (scene.path == active) {
          return AmbientBackground{scene.path, scene.kind, scene.thumbPath, muted};
        }
      }
      return std::nullopt;
    }};

}  // namespace nolvex
