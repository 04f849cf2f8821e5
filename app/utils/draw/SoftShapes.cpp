#include "utils/draw/SoftShapes.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace nolvex {

namespace {

// Widest difference, in pixels, between the blur an oval's ends get and the blur asked for.
constexpr double kSoftOvalBlurSlack = 2.0;
constexpr int kSoftEdgeStops = 16;

// The edge of a blurred disc follows the normal distribution's tail across the rim: stops of a
// radial gradient that reaches 3σ past the rim.
QRadialGradient softEdgeGradient(QPointF centre, double radius, const QColor& color, double sigma) {
  const double reach = radius + 3 * sigma;
  QRadialGradient gradient(centre, reach);
  for (int i = 0; i <= kSoftEdgeStops; ++i) {
    const double d = reach * i / kSoftEdgeStops;
    const double coverage = 0.5 * std::erfc((d - radius) / (std::sqrt(2.0) * sigma));
    QColor stop = color;
    stop.setAlphaF(static_cast<float>(color.alphaF() * std::min(1.0, coverage)));
    gradient.setColorAt(static_cast<double>(i) / kSoftEdgeStops, stop);
  }
  return gradient;
}

void fillSoftShapeWith(QPainter& painter, QPointF centre, double rx, double ry,
                       const QBrush& brush) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawEllipse(centre, rx, ry);
  painter.restore();
}

}  // namespace

void fillSoftCircle(QPainter& painter, QPointF centre, double radius, const QColor& color,
                    double sigma) {
  if (!(radius > 0) || color.alpha() == 0) return;
  if (!(sigma > 0)) {
    fillSoftShapeWith(painter, centre, radius, radius, color);
    return;
  }
  const double reach = radius + 3 * sigma;
  fillSoftShapeWith(painter, centre, reach, reach, softEdgeGradient(centre, radius, color, sigma));
}

void fillSoftOval(QPainter& painter, const QRectF& rect, const QColor& color, double sigma) {
  const double rx = rect.width() / 2;
  const double ry = rect.height() / 2;
  if (!(rx > 0) || !(ry > 0)) return;
  const QPointF centre = rect.center();
  if (rx == ry) {
    fillSoftCircle(painter, centre, rx, color, sigma);
    return;
  }
  if (color.alpha() == 0) return;
  if (!(sigma > 0)) {
    fillSoftShapeWith(painter, centre, rx, ry, color);
    return;
  }
  // The profile runs along the short axis; along the long axis the same gradient is stretched.
  const double shortRadius = std::min(rx, ry);
  const double kx = rx / shortRadius;
  const double ky = ry / shortRadius;
  QBrush brush(softEdgeGradient(centre, shortRadius, color, sigma));
  QTransform stretch;
  stretch.translate(centre.x(), centre.y());
  stretch.scale(kx, ky);
  stretch.translate(-centre.x(), -centre.y());
  brush.setTransform(stretch);
  const double reach = shortRadius + 3 * sigma;
  fillSoftShapeWith(painter, centre, reach * kx, reach * ky, brush);
}

bool softOvalKeepsItsBlur(QSizeF size, double sigma) {
  const double shortSide = std::min(size.width(), size.height());
  const double longSide = std::max(size.width(), size.height());
  if (!(shortSide > 0) || !(sigma > 0)) return true;
  return sigma * (longSide / shortSide - 1.0) <= kSoftOvalBlurSlack;
}

}  // namespace nolvex
