#include "state/focus/FocusSound.h"

#include "core/Json.h"
#include "core/LenientJson.h"
#include "theme/BuiltInThemePacks.h"

namespace nolvex {
namespace {

struct ThemeSoundTuning {
  bool useThemeSound = false;
  std::optional<QString> soundOverride;
};

// Absent or unreadable tuning text gives the defaults: switch off, no override.
ThemeSoundTuning readTuning(const std::optional<QString>& text) {
  ThemeSoundTuning tuning;
  if (!text) return tuning;
  const Json json = parseLenientJson(*text);
  if (!json.is_object()) return tuning;
  if (auto it = json.find("useThemeSound"); it != json.end() && it->is_boolean()) {
    tuning.useThemeSound = it->get<bool>();
  }
  if (auto it = json.find("soundOverride"); it != json.end() && it->is_string()) {
    tuning.soundOverride = fromUtf8(it->get<std::string>());
  }
  return tuning;
}

}  // namespace

std::optional<AmbientSound> focusSessionSound(const std::optional<AppStat>& row) {
  if (!row) return std::nullopt;
  if (auto stored = ambientSoundFromId(row->ambientSoundId)) return stored;
  const ThemeSoundTuning tuning = readTuning(row->ambientTuningJson);
  if (!tuning.useThemeSound) return std::nullopt;
  if (auto chosen = ambientSoundFromId(tuning.soundOverride)) return chosen;
  return themePackById(row->themePackId).ambientSound;
}

}  // namespace nolvex
