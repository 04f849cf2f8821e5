/*
 * Works out stripe positions and builds shape outlines as plain geometry, leaving colour, pen and
 * brush to the painter. drawStripes takes its positions from stripeStarts; the outlines of a bow
 * go to drawPaths, which paints them in array order. No painter state is changed here.
 */
#include "theme/BlockTextureShapes.h"

#include <QLineF>

namespace nolvex::BlockTextureShapes {

// For a 100 × 40 block and a spacing of 20 the starts run -40, -20 … 120, since 140 is no longer
// below 100 + 40.
std::vector<double> stripeStarts(QSizeF size, double spacing) {
  std::vector<double> starts;
  // A step of zero or less would keep the loop from ending, so it yields no stripes.
  if (spacing <= 0) return starts;
  for (double a = -size.height(); a < size.width() + size.height(); a += spacing) {
    starts.push_back(a);
  }
  return starts;
}

void drawStripes(QPainter& painter, QSizeF size, bool crossed, double spacing) {
  const double h = size.height();
  for (double a : stripeStarts(size, spacing)) {
    // Moving right by h while climbing h gives the 45° slope; the first start, -h, only touches
    // the top left corner.
    painter.drawLine(QLineF(a, h, a + h, 0));
    if (crossed) painter.drawLine(QLineF(a, 0, a + h, h));
  }
}

QPainterPath sparklePath(QPointF c, double r) {
  const double x = c.x();
  const double y = c.y();
  // The control points lie close to the centre, 1.8 out on each axis for r = 10, which pulls the
  // sides inward between the tips.
  const double k = 0.18 * r;
  QPainterPath path({x, y - r});
  path.quadTo({x + k, y - k}, {x + r, y});
  path.quadTo({x + k, y + k}, {x, y + r});
  path.quadTo({x - k, y + k}, {x - r, y});
  path.quadTo({x - k, y - k}, {x, y - r});
  path.closeSubpath();
  return path;
}

std::array<QPainterPath, 3> bowPaths(QPointF c, double r) {
  const double x = c.x();
  const double y = c.y();
  QPainterPath left(c);
  // A quadratic curve goes only halfway to its control point, so the loop bulges 0.45 r above and
  // below the centre.
  left.quadTo({x - 1.5 * r, y - 0.9 * r}, {x - 1.2 * r, y});
  left.quadTo({x - 1.5 * r, y + 0.9 * r}, c);
  left.closeSubpath();
  QPainterPath right(c);
  right.quadTo({x + 1.5 * r, y - 0.9 * r}, {x + 1.2 * r, y});
  right.quadTo({x + 1.5 * r, y + 0.9 * r}, c);
  right.closeSubpath();
  QPainterPath knot;
  knot.addEllipse(c, 0.32 * r, 0.32 * r);
  // The knot comes last so that drawPaths lays it over the inner ends of both loops.
  return {left, right, knot};
}

QPainterPath heartPath(QPointF c, double r) {
  const double x = c.x();
  const double y = c.y();
  QPainterPath path({x, y + 0.9 * r});
  path.cubicTo({x - 1.6 * r, y - 0.2 * r}, {x - 0.6 * r, y - 1.3 * r}, {x, y - 0.35 * r});
  path.cubicTo({x + 0.6 * r, y - 1.3 * r}, {x + 1.6 * r, y - 0.2 * r}, {x, y + 0.9 * r});
  path.closeSubpath();
  return path;
}

void drawPaths(QPainter& painter, const std::array<QPainterPath, 3>& paths) {
  for (const QPainterPath& path : paths) painter.drawPath(path);
}

}  // namespace nolvex::BlockTextureShapes
