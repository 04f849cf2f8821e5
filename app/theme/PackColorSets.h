#pragma once
// The colour sets that built-in packs derive from their backdrop, by one rule that keeps text
// readable on every surface (a pack may also give a set drawn by hand in its manifest).

#include <QRgb>
#include <optional>

#include "theme/TarpinColors.h"

namespace nolvex {

struct ThemePack;

// A set tinted by the hue of hueSource: near-black (dark) or paper-white (light) surfaces, text of
// at least 4.5:1 on each, the accent kept readable against the background.
TarpinColors derivedColorSet(Brightness brightness, QRgb hueSource, QRgb accent, QRgb accent2);

// The set a pack derives from its look: the hue of its backdrop gradient's second colour (its
// first when alone), its icon tint as the accent, and as the second accent its block accent when
// that differs from the icon tint, else its wordmark colour. The pack must have a gradient.
TarpinColors derivedColorSet(Brightness brightness, const ThemePack& pack);

}  // namespace nolvex
