#pragma once
// The cells of the bunny's look: whether it is shown, the coat being shown, the hue shift the
// dashboard's backdrops follow, and the coat blended toward the theme's icon tint.

#include <QRgb>
#include <optional>

class QObject;

#include "core/cells/Cells.h"

namespace nolvex {

// The ambient tuning's bunny switch when set; otherwise whether the active pack is "bunny".
extern const Cell<bool> bunnyOnProvider;
// The coat the coat dialog is previewing; none while no preview runs.
extern const StateCell<std::optional<QRgb>> bunnyCoatPreviewProvider;
// The previewed coat, else the stored companion colour (other settings do not recompute it).
extern const Cell<QRgb> bunnyCoatProvider;
// Degrees (−180 … 180) from the theme accent's hue to the coat's; 0 while the bunny is off or
// its coat has no hue.
extern const Cell<double> bunnyHueShiftProvider;
// The stored colour blended toward the active pack's icon tint.
extern const Cell<QRgb> companionCoatProvider;
// The coat that colours the theme's accents and playhead: the coat shown while the bunny is on
// and the coat has a hue; none otherwise.
extern const Cell<std::optional<QRgb>> bunnyAccentCoatProvider;

// Keeps the theme's accent coat (themeAccentCoatProvider) on bunnyAccentCoatProvider for as long
// as the owner lives.
void followBunnyAccents(Container& container, QObject* owner);

}  // namespace nolvex
