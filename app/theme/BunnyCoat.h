#pragma once
// The colour rules of the bunny's coat: whether a coat is clearly coloured, the hue rotation
// that follows it, the coat blended toward a tint, and the hue shift against a theme accent.

#include <QRgb>
#include <optional>

#include "theme/AmbientTuning.h"
#include "theme/TarpinColors.h"

namespace nolvex {

// The cream every bunny starts with; it counts as having no hue.
inline constexpr QRgb kDefaultBunnyCoat = 0xFFF6ECD4;
// The accent of a theme pack that brings no colours.
inline constexpr QRgb kFallbackBunnyAccent = 0xFFB5532E;
// Below this HSL saturation a coat counts as grey.
inline constexpr double kCoatHueSaturation = 0.12;
// How far a coat moves toward a tint.
inline constexpr double kCoatTintShare = 0.28;

// HSL hue in degrees 0 … 360, 0 for greys.
double hslHueDegrees(QRgb colour);
// HSL saturation 0 … 1.
double hslSaturation(QRgb colour);

// True when the colour is not the default cream and its saturation is at least 0.12.
bool coatHasHue(QRgb colour);

// The colour set in the coat's colours: accent and playhead in the coat's hue at its saturation
// held within 0.35 … 0.85 and lightness 0.45, accent2 in its hue at its own saturation and
// lightness 0.8; everything else as it was.
TarpinColors coatAccents(const TarpinColors& colors, QRgb coat);

// The 4 × 5 hue-rotation matrix (luminance weights 0.213, 0.715, 0.072), alpha row 0, 0, 0, 1, 0
// and zero offsets, for the colour-matrix filter.
AmbientColorMatrix hueRotateFilter(double degrees);

// The coat itself without a tint, else each channel 28 % of the way to the tint's, rounded.
QRgb companionCoatFor(QRgb coat, std::optional<QRgb> tint);

// The coat's hue minus the accent's, brought into −180 … 180; 0 when it is not a number.
double hueShiftBetween(QRgb coat, QRgb accent);

}  // namespace nolvex
