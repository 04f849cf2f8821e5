/*
 * Paints a plain disc when there is no blur, and otherwise a wider disc filled with a radial
 * gradient whose alpha imitates the blurred rim. The painter's pen and brush are restored on both
 * paths.
 */
#include "theme/SoftCircle.h"

#include <QRadialGradient>
#include <cmath>

namespace nolvex {

void fillSoftCircle(QPainter& painter, QPointF centre, double radius, const QColor& color,
                    double sigma) {
  if (radius <= 0 || color.alpha() == 0) return;
  if (sigma <= 0) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
    return;
  }
  // The edge of a blurred disc follows the normal distribution's tail across the rim.
  const double reach = radius + 3 * sigma;
  // Three sigmas past the rim coverage is down to about 0.1%, so the cut-off does not show.
  QRadialGradient gradient(centre, reach);
  constexpr int kStops = 16;
  for (int i = 0; i <= kStops; ++i) {
    const double d = reach * i / kStops;
    // With radius 10 and sigma 2 the reach is 16, so stops lie 1 apart and stop 10, on the rim,
    // gets coverage 0.5.
    const double coverage = 0.5 * std::erfc((d - radius) / (std::sqrt(2.0) * sigma));
    QColor stop = color;
    stop.setAlphaF(static_cast<float>(color.alphaF() * std::min(1.0, coverage)));
    gradient.setColorAt(static_cast<double>(i) / kStops, stop);
  }
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, reach, reach);
  painter.restore();
}

}  // namespace nolvex
