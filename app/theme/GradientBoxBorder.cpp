/*
 * Strokes a gradient outline that stays within the given rectangle and restores the painter
 * afterwards.
 */
#include "theme/GradientBoxBorder.h"

#include <QPen>

namespace nolvex {

void GradientBoxBorder::paint(QPainter& painter, const QRectF& rect, std::optional<double> radius,
                              Shape shape) const {
  // Qt draws a pen of width 0 as a one-pixel line, so no border has to mean no drawing.
  if (width == 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QBrush(gradient.over(rect)), width));
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the path moves in by half the width: 2 for a width of 4.
  const double half = width / 2;
  const QRectF inner = rect.adjusted(half, half, -half, -half);
  if (shape == Shape::circle) {
    painter.drawEllipse(inner);
  } else if (!radius) {
    painter.drawRect(inner);
  } else {
    painter.drawRoundedRect(inner, *radius, *radius);
  }
  painter.restore();
}

}  // namespace nolvex
