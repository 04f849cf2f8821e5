#pragma once
// The colour sets of the built-in packs: two drawn by hand, the others derived from the pack's
// backdrop by one rule that keeps text readable on every surface.

#include <QRgb>
#include <optional>

#include "theme/TarpinColors.h"

namespace nolvex {

const TarpinColors& bunnyColorSet();
const TarpinColors& koiColorSet();

// A set tinted by the hue of hueSource: near-black (dark) or paper-white (light) surfaces, text of
// at least 4.5:1 on each, the accent kept readable against the background.
TarpinColors derivedColorSet(Brightness brightness, QRgb hueSource, QRgb accent, QRgb accent2);

}  // namespace nolvex
