/*
 * Paints a fading glow and a rounded bar for each density mark, with positions and strengths
 * already worked out in the mark.
 */
#include "widgets/timeline/DensityPainter.h"

#include <QLinearGradient>

#include "theme/ColorMath.h"

namespace nolvex {

void paintDensityStrip(QPainter& painter, const std::vector<DensityMark>& marks, double height,
                       QRgb accent, QRgb success) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  for (const DensityMark& mark : marks) {
    // The gradient runs upward, from full glow strength at the lower edge to transparent at
    // glowTop.
    QLinearGradient glow(0, mark.glowTop + kDensityGlowHeight, 0, mark.glowTop);
    glow.setColorAt(0, withAlphaF(accent, mark.glowAlpha));
    glow.setColorAt(1, withAlphaF(accent, 0));
    painter.fillRect(QRectF(mark.x, mark.glowTop, mark.width, kDensityGlowHeight), glow);
    // The bar shifts from accent to success by the share, so 0.5 lies halfway between them.
    const QRgb bar = mark.successShare > 0 ? lerpRgb(accent, success, mark.successShare) : accent;
    painter.setBrush(withAlphaF(bar, mark.barAlpha));
    painter.drawRoundedRect(
        QRectF(mark.x, height - kDensityBarHeight, mark.width, kDensityBarHeight), 2, 2);
  }
  painter.restore();
}

}  // namespace nolvex
