/*
 * Picks the sound of a focus session by going through the settings in order and returning at the
 * first that decides.
 */
#include "state/focus/FocusSound.h"

#include "theme/AmbientTuning.h"
#include "theme/BuiltInThemePacks.h"

namespace nolvex {

std::optional<AmbientSound> focusSessionSound(const std::optional<AppStat>& row) {
  if (!row) return std::nullopt;
  // A stored sound wins even with the theme-sound switch off, as the tuning is decoded only after
  // this.
  if (auto stored = ambientSoundFromId(row->ambientSoundId)) return stored;
  const AmbientTuning tuning = decodeAmbientTuning(row->ambientTuningJson);
  if (!tuning.useThemeSound) return std::nullopt;
  if (auto chosen = ambientSoundFromId(tuning.soundOverride)) return chosen;
  return themePackById(row->themePackId).ambientSound;
}

}  // namespace nolvex
