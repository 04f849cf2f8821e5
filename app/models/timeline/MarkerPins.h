#pragma once
// Where the pins of the markers of the visible window stand on the ruler strip's bottom edge.

#include <QRectF>
#include <QString>
#include <vector>

#include "data/tables/Markers.h"
#include "models/timeline/Instant.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

inline constexpr double kMarkerPinSize = 14;
// The pin's left edge lies this far left of its marker's moment.
inline constexpr double kMarkerPinAnchor = 6;
// A marker within this many pixels outside the view still gets a pin.
inline constexpr double kMarkerPinMargin = 12;

struct MarkerPin {
  QString markerId;
  Instant time;      // the marker's moment
  QRectF rect;       // in ruler-strip coordinates: x from the lane area's left edge
  double scale = 1;  // about the rectangle's centre, as the pin's motion gives it
};

// One pin per marker on screen, in the given order (a later pin lies over an earlier one).
std::vector<MarkerPin> layoutMarkerPins(const std::vector<Marker>& markers,
                                        const TimelineViewport& viewport, double rulerHeight);

// The words shown while the pointer rests on a marker's pin: the label, " · " and the clock time
// (as the clock choice gives it), or just the clock time for a marker without a label.
QString markerPinTooltip(const Marker& marker);

// The topmost pin whose box, at its scale, holds the point; null when none does.
const MarkerPin* markerPinAt(const std::vector<MarkerPin>& pins, QPointF point);

}  // namespace nolvex
