/*
 * Picks touch effects for a theme pack from fixed lists and tables, keeping no state. The pack's
 * id is tried first, and its ambient sound counts only when no id list matches. Sounds are looked
 * up by enum value and turned into a file name by adding a variant number.
 */
#include "widgets/hero/AsmrTouchRules.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace nolvex {

namespace {

bool packIdIn(const ThemePack& pack, std::initializer_list<const char*> ids) {
  return std::any_of(ids.begin(), ids.end(),
                     [&](const char* id) { return pack.id == QLatin1String(id); });
}

bool soundIn(const ThemePack& pack, std::initializer_list<AmbientSound> sounds) {
  return std::find(sounds.begin(), sounds.end(), pack.ambientSound) != sounds.end();
}

constexpr std::array<QRgb, 7> kTouchPastels{0xFFFFB3D1, 0xFFB8F2E6, 0xFFD7C4FF, 0xFFFFE6A3,
                                            0xFFA9DBFF, 0xFFFFC9A8, 0xFFC6F7B0};

// Rows must stay in the order of the TouchSound enumerators, because touchSoundRow indexes by the
// enum's value: chime is 4 and so reads the fifth row.
constexpr std::array<TouchSoundRow, 6> kTouchSounds{{{"pop_", 3, 0.55},
                                                     {"drip_", 3, 0.5},
                                                     {"crackle_", 3, 0.5},
                                                     {"crunch_", 2, 0.5},
                                                     {"chime_", 4, 0.4},
                                                     {"thunder", 0, 0.6}}};

}  // namespace

AsmrTouch asmrTouchFor(const ThemePack& pack) {
  if (packIdIn(pack, {"koi", "mermaid", "candypop", "misscat", "mochi", "marshmallow"})) {
    return AsmrTouch::bubble;
  }
  if (packIdIn(pack, {"bat", "gotham", "sentinel", "storm", "mecha", "monk", "matcha"})) {
    return AsmrTouch::rain;
  }
  if (packIdIn(pack, {"autumn", "cozyasmr", "dragonskies", "cafelofi"})) return AsmrTouch::fire;
  if (packIdIn(pack, {"winter"})) return AsmrTouch::snow;
  using S = AmbientSound;
  if (soundIn(pack, {S::rain, S::cityRain, S::thunderstorm, S::lofiRain})) return AsmrTouch::rain;
  if (soundIn(pack, {S::fireplace})) return AsmrTouch::fire;
  if (soundIn(pack, {S::winterWind})) return AsmrTouch::snow;
  if (soundIn(pack, {S::ocean, S::koiPond})) return AsmrTouch::bubble;
  return AsmrTouch::sparkle;
}

// These ids also stand in the rain list of asmrTouchFor, so keep the two lists in step.
bool isStormyPack(const ThemePack& pack) {
  return packIdIn(pack, {"bat", "gotham", "sentinel", "storm"});
}

QColor touchParticleColor(const ThemePack& pack, const std::function<double()>& random) {
  if (!packIdIn(pack,
                {"candypop", "misscat", "mochi", "marshmallow", "sakura", "starlight",
                 "cloudkingdom", "summer", "spring", "pixelquest", "mecha", "mermaid", "bunny"})) {
    return Qt::white;
  }
  // A draw of 0.5 gives 3.5, cut to index 3. The min holds a draw of exactly 1.0 to the last
  // colour, index 6, where it would otherwise read past the end.
  const auto index =
      std::min(kTouchPastels.size() - 1,
               static_cast<size_t>(random() * static_cast<double>(kTouchPastels.size())));
  return QColor::fromRgba(kTouchPastels[index]);
}

const TouchSoundRow& touchSoundRow(TouchSound sound) {
  return kTouchSounds[static_cast<size_t>(sound)];
}

QString touchSoundName(TouchSound sound, int variant) {
  const TouchSoundRow& row = touchSoundRow(sound);
  // Has to return before the clamp, whose upper bound would be -1 here, below its lower one, which
  // std::clamp does not allow. With four variants, chime number 9 becomes "chime_3".
  if (row.variants == 0) return QString::fromLatin1(row.prefix);
  return QString::fromLatin1(row.prefix) +
         QString::number(std::clamp(variant, 0, row.variants - 1));
}

}  // namespace nolvex
