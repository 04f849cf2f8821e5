#pragma once
// The words of the ambient dialog's theme layers and adjustments: the rows' subtitles and the
// sliders' value texts, worked out from the settings they describe.

#include <QString>
#include <optional>

#include "theme/AmbientScene.h"
#include "theme/AmbientSound.h"

namespace nolvex {

struct AmbientTuning;
struct ThemePack;

// Whole percent of a 0 … 1 (or 0 … 2) factor, halves away from zero: 0.125 → "13%".
QString ambientPercentText(double factor);
// Whole degrees: 359.6 → "360°".
QString ambientHueText(double degrees);
// "Still" at exactly 0, else one decimal and "×": 0.04 → "0.0×".
QString ambientSpeedText(double speed);

QString themeBackgroundSubtitle(const AmbientTuning& tuning, const ThemePack& pack,
                                const std::optional<AmbientBackground>& active);
QString themeParticlesSubtitle(const AmbientTuning& tuning, const ThemePack& pack);
QString bunnySubtitle(bool bunnyOn);
QString themeSoundSubtitle(const AmbientTuning& tuning, const ThemePack& pack);
// The group headings of the sound chips as shown ("Nature & places").
QString soundGroupHeading(SoundGroup group);

}  // namespace nolvex
