/*
 * Draws each pin as the same glyph, skipping those scaled to nothing. Pins at full size take a
 * direct path without touching the painter's state, while others are drawn through a temporary
 * transform.
 */
#include "widgets/timeline/MarkerPinsPainter.h"

#include "widgets/common/icons/IconGlyph.h"
#include "widgets/timeline/BlockPalette.h"

namespace nolvex {

void paintMarkerPins(QPainter& painter, const std::vector<MarkerPin>& pins,
                     const std::optional<QString>& selectedPingId, const TarpinColors& colors) {
  for (const MarkerPin& pin : pins) {
    if (pin.scale <= 0) continue;
    // With no selection every pin gets the fainter colour.
    const bool selected = selectedPingId && *selectedPingId == pin.markerId;
    const QColor color =
        QColor::fromRgba(selected ? colors.accent2 : atAlpha(colors.accent2, 0.72));
    if (pin.scale == 1) {
      drawIconGlyph(painter, QStringLiteral("place"), pin.rect.topLeft(), kMarkerPinSize, color);
      continue;
    }
    // Growing in or swollen while dragged: scaled about the pin's centre.
    painter.save();
    painter.translate(pin.rect.center());
    painter.scale(pin.scale, pin.scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin is now the pin's centre, so the corner is given relative to it: (-10, -10) for a
    // 20 by 20 rectangle.
    drawIconGlyph(painter, QStringLiteral("place"), -pin.rect.center() + pin.rect.topLeft(),
                  kMarkerPinSize, color);
    painter.restore();
  }
}

}  // namespace nolvex
