/*
 * Places a square pin for each marker in or near the view, and finds the pin under a point. The
 * layout leaves each scale at 1, while the hit test uses whatever scale the pin holds when asked.
 */
#include "models/timeline/MarkerPins.h"

#include "utils/format/DateTimeFormat.h"

namespace nolvex {

std::vector<MarkerPin> layoutMarkerPins(const std::vector<Marker>& markers,
                                        const TimelineViewport& viewport, double rulerHeight) {
  std::vector<MarkerPin> pins;
  for (const Marker& marker : markers) {
    const Instant time = instantFrom(marker.time);
    const double x = viewport.xFor(time);
    if (x < -kMarkerPinMargin || x > viewport.viewportWidth + kMarkerPinMargin) continue;
    // With a ruler height of 40 and x at 100, the pin spans 94 to 108 across and 26 to 40 down.
    pins.push_back({marker.id, time,
                    QRectF(x - kMarkerPinAnchor, rulerHeight - kMarkerPinSize, kMarkerPinSize,
                           kMarkerPinSize)});
  }
  return pins;
}

QString markerPinTooltip(const Marker& marker) {
  const QString time = formatClock(marker.time.toLocalTime());
  return marker.label.isEmpty() ? time : marker.label + QStringLiteral(" · ") + time;
}

const MarkerPin* markerPinAt(const std::vector<MarkerPin>& pins, QPointF point) {
  for (auto pin = pins.rbegin(); pin != pins.rend(); ++pin) {
    const QPointF centre = pin->rect.center();
    const QSizeF size = pin->rect.size() * pin->scale;
    const QRectF box(centre - QPointF(size.width(), size.height()) / 2, size);
    // The result points into the given vector and lasts only as long as its elements stay in
    // place.
    if (box.contains(point)) return &*pin;
  }
  return nullptr;
}

}  // namespace nolvex
