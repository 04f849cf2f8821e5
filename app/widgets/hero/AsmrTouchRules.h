#pragma once
// Which touch effects a theme pack gets, whether its rain storms, the colours of its drifting
// effects, and the sounds that go with them.

#include <QColor>
#include <QString>
#include <functional>

#include "theme/ThemePack.h"
#include "widgets/hero/TouchEffects.h"

namespace nolvex {

// The family by the pack's id, else by its ambient sound, else sparkle.
AsmrTouch asmrTouchFor(const ThemePack& pack);
// Rain packs whose sky also flashes on its own now and then.
bool isStormyPack(const ThemePack& pack);
// One of seven pastels for the colourful packs (drawn with `random`, uniform in [0, 1)), else
// white.
QColor touchParticleColor(const ThemePack& pack, const std::function<double()>& random);

enum class TouchSound { pop, drip, crackle, crunch, chime, thunder };

struct TouchSoundRow {
  const char* prefix;
  int variants;  // 0 for the one sound named by the prefix alone
  double volume;
};
const TouchSoundRow& touchSoundRow(TouchSound sound);
// The sound's file name for a variant number (held to the variants there are).
QString touchSoundName(TouchSound sound, int variant);

}  // namespace nolvex
