/*
 * Lays one flat translucent fill over the area, then diagonal lines whose alpha falls linearly
 * from left to right, all in one colour chosen by theme.
 */
#include "widgets/timeline/PastShadePainter.h"

#include <QPen>
#include <algorithm>

#include "theme/ColorMath.h"
#include "widgets/timeline/TallFill.h"

namespace nolvex {
namespace {

constexpr double kHatchStep = 10;

}  // namespace

void paintPastShade(QPainter& painter, QSizeF size, const TarpinColors& colors) {
  const double width = size.width();
  const double height = size.height();
  // Written as negations so that NaN sizes are turned away too.
  if (!(width > 0) || !(height > 0)) return;
  const QRgb color = colors.isDark() ? 0xFF000000 : colors.background;
  const double strength = colors.isDark() ? 1.0 : 0.7;
  fillTall(painter, QRectF(0, 0, width, height), withAlphaF(color, 0.5 * strength));
  painter.save();
  // Faint one-pixel hatch lines need no smoothing, and unsmoothed ones cost far less.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);
  // Each line leans right by the full height, so starting at -height covers the top left corner.
  for (double d = -height; d < width + height; d += kHatchStep) {
    const double middle = std::clamp(d + height / 2, 0.0, width);
    // One alpha per line, taken where it crosses mid-height: with width 200, height 100 and d 50,
    // middle is 100 and g is 0.5.
    const double g = 1 - middle / width;
    if (g <= 0) continue;
    painter.setPen(QPen(withAlphaF(color, g * 0.14 * strength), 0));
    painter.drawLine(QPointF(d, height), QPointF(d + height, 0));
  }
  painter.restore();
}

}  // namespace nolvex
