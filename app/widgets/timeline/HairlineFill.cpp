/*
 * Draws thin straight lines as filled rectangles one unit thick, with stroke widths below 1 turned
 * into lower opacity instead of thinner geometry.
 */
#include "widgets/timeline/HairlineFill.h"

#include <algorithm>
#include <cmath>

#include "widgets/timeline/TallFill.h"

namespace nolvex {

QColor hairlineColor(const QColor& color, double strokeWidth) {
  QColor scaled = color;
  scaled.setAlphaF(static_cast<float>(color.alphaF() * std::clamp(strokeWidth, 0.0, 1.0)));
  return scaled;
}

void fillVerticalHairline(QPainter& painter, double x, double top, double bottom,
                          const QColor& color) {
  // Flooring puts both edges on whole coordinates: x 10.7 fills 10 to 11.
  fillTall(painter, QRectF(std::floor(x), top, 1, bottom - top), color);
}

void fillHorizontalHairline(QPainter& painter, double y, double left, double right,
                            const QColor& color) {
  painter.fillRect(QRectF(left, std::floor(y), right - left, 1), color);
}

}  // namespace nolvex
