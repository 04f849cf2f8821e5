#pragma once
// Where the marked parts of the interface stand on screen, for the feature tour that points at
// them, and whether that tour runs.

#include <QMap>
#include <QRectF>
#include <optional>

#include "core/EnumNames.h"
#include "core/cells/Cells.h"

namespace nolvex {

class Container;

enum class TourTarget { Timeline, Toolbar, Widgets, CreateBlock, Search, Settings };
inline constexpr EnumNames<TourTarget, 6> kTourTargetNames{
    {"timeline", "toolbar", "widgets", "createBlock", "search", "settings"}, TourTarget::Timeline};

// Every change of its value asks for the tour to start (again from its first stop); the value
// means nothing else and is never stored.
extern const StateCell<int> proTourRequestProvider;
// Asks for the tour; it starts nothing itself, the overlay follows the request counter.
void startProTour(Container& container);

// True while the tour runs; anchors measure nothing otherwise.
extern const StateCell<bool> tourRunningProvider;
// Each target's last reported rectangle in window coordinates; entries are never removed.
extern const StateCell<QMap<TourTarget, QRectF>> tourAnchorsProvider;

// Whether a newly measured rectangle replaces the last one: it moved its corner, or changed its
// width or height, by half a logical pixel or more.
bool anchorMoved(const std::optional<QRectF>& last, const QRectF& now);

}  // namespace nolvex
