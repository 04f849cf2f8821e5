/*
 * Defines the cells the dashboard shares. The layout and the usage are decoded from the app-wide
 * row and follow it, while the selection, tile sizes, canvas width and dock state start from fixed
 * values and are set from elsewhere.
 */
#include "state/dashboard/HeroCells.h"

#include "state/dashboard/DashboardLayout.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex {

namespace {

// Gives the width cell a usable value above zero until another one is set.
constexpr double kHeroStartCanvasWidth = 1200;

}  // namespace

const Cell<HeroLayout> heroLayoutProvider{"heroLayoutProvider", [](Ref& ref) {
                                            const auto& row = ref.watch(appStatsProvider);
                                            // Covers two cases: nothing delivered yet, and a
                                            // delivery saying that there is no row.
                                            if (!row.hasValue() || !row.value()) {
                                              return HeroLayout::defaults();
                                            }
                                            return DashboardLayout::decode(*row.value());
                                          }};

// heroLayoutProvider gives the defaults both before the row arrives and when there is none; this
// cell tells the two apart.
const Cell<bool> heroLayoutLoadedProvider{
    "heroLayoutLoadedProvider", [](Ref& ref) { return ref.watch(appStatsProvider).hasValue(); }};

const StateCell<std::optional<HeroTile>> heroSelectedTileProvider{
    "heroSelectedTileProvider", [](Ref&) { return std::optional<HeroTile>(); }};

const StateCell<HeroTileSizes> heroTileSizesProvider{"heroTileSizesProvider",
                                                     [](Ref&) { return HeroTileSizes(); }};

const StateCell<double> heroCanvasWidthProvider{"heroCanvasWidthProvider",
                                                [](Ref&) { return kHeroStartCanvasWidth; }};

const Cell<HeroUsage> heroUsageProvider{"heroUsageProvider", [](Ref& ref) {
                                          const auto& row = ref.watch(appStatsProvider);
                                          if (!row.hasValue() || !row.value()) return HeroUsage();
                                          return HeroUsage::decode(row.value()->heroUsageJson);
                                        }};

const StateCell<bool> heroDockOpenProvider{"heroDockOpenProvider", [](Ref&) { return false; }};

}  // namespace nolvex
