/*
 * Turns settings into the words shown beside the switches and sliders of the theme layers. The
 * functions are pure: they read their arguments, keep nothing, and can be called in any order. The
 * subtitle functions test their cases from the strongest to the weakest, so the order of the ifs
 * decides which text wins.
 */
#include "widgets/hero/AmbientLayerTexts.h"

#include <cmath>

#include "theme/AmbientSound.h"
#include "theme/AmbientTuning.h"
#include "theme/LiveSceneKind.h"
#include "theme/ThemePack.h"

namespace nolvex {

QString ambientPercentText(double factor) {
  return QString::number(static_cast<qint64>(std::round(factor * 100))) + QLatin1Char('%');
}

// The result is not wrapped, so a full turn reads 360° and not 0°.
QString ambientHueText(double degrees) {
  return QString::number(static_cast<qint64>(std::round(degrees))) + QStringLiteral("°");
}

QString ambientSpeedText(double speed) {
  if (speed == 0) return QStringLiteral("Still");
  // Rounded to tenths before formatting, halves away from zero: 1.25 becomes 12.5, then 13, and
  // reads "1.3×".
  return QString::number(std::round(speed * 10) / 10, 'f', 1) + QStringLiteral("×");
}

QString themeBackgroundSubtitle(const AmbientTuning& tuning, const ThemePack& pack,
                                const std::optional<AmbientBackground>& active) {
  // An active scene covers both backdrops, so it is named whatever the tuning says.
  if (active) {
    return QStringLiteral("Replaced by your custom ") + (active->kind == AmbientScene::Kind::video
                                                             ? QStringLiteral("video")
                                                             : QStringLiteral("photo"));
  }
  if (tuning.useThemeBackground)
    return QStringLiteral("Using ") + pack.name + QStringLiteral(" backdrop");
  return QStringLiteral("Using classic liquid marble");
}

QString themeParticlesSubtitle(const AmbientTuning& tuning, const ThemePack& pack) {
  if (!tuning.useThemeParticles) return QStringLiteral("Particles hidden");
  // An override that names no known kind gives no value here and falls through to the pack's own
  // scene.
  if (const auto kind = liveSceneKindFromName(tuning.particleOverride)) {
    return QStringLiteral("Overlay: ") + liveSceneParticleLabel(*kind);
  }
  if (pack.backdrop.liveScene) {
    return QStringLiteral("Matching ") + pack.name + QStringLiteral(" (") +
           liveSceneParticleLabel(*pack.backdrop.liveScene) + QLatin1Char(')');
  }
  return QStringLiteral("Pick any live particle overlay below");
}

QString bunnySubtitle(bool bunnyOn) {
  return bunnyOn ? QStringLiteral("The evil little overlord is in the scene · hold it to dress it")
                 : QStringLiteral("Off · put the bunny in this scene");
}

QString themeSoundSubtitle(const AmbientTuning& tuning, const ThemePack& pack) {
  if (!tuning.useThemeSound) {
    return QStringLiteral("Off · ") + pack.name + QStringLiteral(" pairs with ") +
           label(pack.ambientSound);
  }
  // An unknown override falls back to the pack's sound in the same way.
  return QStringLiteral("Playing ") +
         label(ambientSoundFromId(tuning.soundOverride).value_or(pack.ambientSound));
}

QString soundGroupHeading(SoundGroup group) {
  // Having no default case lets the compiler warn when a group is added without a heading.
  switch (group) {
    case SoundGroup::focus:
      return QStringLiteral("Focus");
    case SoundGroup::weather:
      return QStringLiteral("Weather");
    case SoundGroup::nature:
      return QStringLiteral("Nature & places");
    case SoundGroup::beats:
      return QStringLiteral("Lo-fi beats");
    case SoundGroup::music:
      return QStringLiteral("Chill music");
  }
  return {};
}

}  // namespace nolvex
