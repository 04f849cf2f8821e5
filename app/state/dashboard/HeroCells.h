#pragma once
// The dashboard's shared state: the stored layout and usage as the app-wide row brings them, the
// selected tile, the measured tile sizes, the canvas width and whether the dock is open.

#include <optional>

#include "core/cells/Cells.h"
#include "models/dashboard/HeroLayout.h"
#include "models/dashboard/HeroUsage.h"

namespace nolvex {

// The stored layout; the defaults until the row arrives or while there is none. Changed only
// through DashboardLayout.
extern const Cell<HeroLayout> heroLayoutProvider;
// Whether the app-wide row has been delivered once.
extern const Cell<bool> heroLayoutLoadedProvider;
// The tile the user selected; none at start.
extern const StateCell<std::optional<HeroTile>> heroSelectedTileProvider;
// The measured size of each tile on the canvas; empty at start.
extern const StateCell<HeroTileSizes> heroTileSizesProvider;
// The canvas width in logical pixels; 1200 at start.
extern const StateCell<double> heroCanvasWidthProvider;
// The stored tile usage; the empty usage until the row arrives.
extern const Cell<HeroUsage> heroUsageProvider;
// Whether the dock is shown; closed at start.
extern const StateCell<bool> heroDockOpenProvider;

}  // namespace nolvex
