#include "widgets/timeline/MarkerPinsPainter.h"

#include "models/timeline/Instant.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/timeline/BlockPalette.h"

namespace nolvex {

std::vector<MarkerPin> layoutMarkerPins(const std::vector<Marker>& markers,
                                        const TimelineViewport& viewport, double rulerHeight) {
  std::vector<MarkerPin> pins;
  for (const Marker& marker : markers) {
    const double x = viewport.xFor(instantFrom(marker.time));
    if (x < -kMarkerPinMargin || x > viewport.viewportWidth + kMarkerPinMargin) continue;
    pins.push_back({marker.id, QRectF(x - kMarkerPinAnchor, rulerHeight - kMarkerPinSize,
                                      kMarkerPinSize, kMarkerPinSize)});
  }
  return pins;
}

void paintMarkerPins(QPainter& painter, const std::vector<MarkerPin>& pins,
                     const std::optional<QString>& selectedPingId, const TarpinColors& colors) {
  for (const MarkerPin& pin : pins) {
    const bool selected = selectedPingId && *selectedPingId == pin.markerId;
    drawIconGlyph(painter, QStringLiteral("place"), pin.rect.topLeft(), kMarkerPinSize,
                  QColor::fromRgba(selected ? colors.accent2 : atAlpha(colors.accent2, 0.72)));
  }
}

}  // namespace nolvex
