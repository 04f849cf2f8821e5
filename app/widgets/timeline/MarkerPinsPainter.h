#pragma once
// The pins of the markers and pings of the visible window, standing on the ruler strip's bottom.

#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

#include "data/tables/Markers.h"
#include "models/timeline/TimelineViewport.h"
#include "theme/TarpinColors.h"

namespace nolvex {

inline constexpr double kMarkerPinSize = 14;
// The pin's left edge lies this far left of its marker's moment.
inline constexpr double kMarkerPinAnchor = 6;
// A marker within this many pixels outside the view still gets a pin.
inline constexpr double kMarkerPinMargin = 12;

struct MarkerPin {
  QString markerId;
  QRectF rect;  // in ruler-strip coordinates
};

// One pin per marker on screen, in the given order.
std::vector<MarkerPin> layoutMarkerPins(const std::vector<Marker>& markers,
                                        const TimelineViewport& viewport, double rulerHeight);

void paintMarkerPins(QPainter& painter, const std::vector<MarkerPin>& pins,
                     const std::optional<QString>& selectedPingId, const TarpinColors& colors);

}  // namespace nolvex
