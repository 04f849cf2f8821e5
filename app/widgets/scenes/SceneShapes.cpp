/*
 * Builds small outlines from curves: the heart and star are filled or stroked at once with the
 * caller's paint, while the rounded rectangle is returned as a path. Its corners come from addArc,
 * which can also extend a path the caller has begun.
 */
#include "widgets/scenes/SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "widgets/common/draw/DrawCanvas.h"

namespace nolvex::scene {

void drawMiniHeart(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s) {
  const double cx = centre.x();
  const double cy = centre.y();
  DrawPath heart;
  heart.moveTo({cx, cy + 0.85 * s})
      .cubicTo({cx - 1.5 * s, cy - 0.15 * s}, {cx - 0.6 * s, cy - 1.2 * s}, {cx, cy - 0.3 * s})
      .cubicTo({cx + 0.6 * s, cy - 1.2 * s}, {cx + 1.5 * s, cy - 0.15 * s}, {cx, cy + 0.85 * s})
      .close();
  canvas.drawPath(heart, paint);
}

void drawFourPointStar(DrawCanvas& canvas, QPointF centre, const DrawPaint& paint, double s) {
  const double cx = centre.x();
  const double cy = centre.y();
  // The control points sit close to the centre and pull the sides inwards. For s = 10 they are 1.6
  // out on each axis, and the middle of a side passes at 3.3.
  const double k = 0.16 * s;
  DrawPath star;
  star.moveTo({cx, cy - s})
      .quadTo({cx + k, cy - k}, {cx + s, cy})
      .quadTo({cx + k, cy + k}, {cx, cy + s})
      .quadTo({cx - k, cy + k}, {cx - s, cy})
      .quadTo({cx - k, cy - k}, {cx, cy - s})
      .close();
  canvas.drawPath(star, paint);
}

DrawPath roundedRectPath(const QRectF& rect, double radius) {
  // A 40 × 10 rectangle with radius 8 gets 5, which gives round ends. The sides must not be
  // negative, since std::clamp needs an upper bound of at least 0.
  const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
  const double l = rect.left();
  const double t = rect.top();
  const double rr = rect.right();
  const double b = rect.bottom();
  DrawPath path;
  // Runs clockwise from the top left. Each arc starts where the line before it ends, so the line
  // addArc adds there has no length.
  path.moveTo({l + r, t}).lineTo({rr - r, t});
  addArc(path, {rr - r, t + r}, r, -std::numbers::pi / 2, std::numbers::pi / 2);
  path.lineTo({rr, b - r});
  addArc(path, {rr - r, b - r}, r, 0, std::numbers::pi / 2);
  path.lineTo({l + r, b});
  addArc(path, {l + r, b - r}, r, std::numbers::pi / 2, std::numbers::pi / 2);
  path.lineTo({l, t + r});
  addArc(path, {l + r, t + r}, r, std::numbers::pi, std::numbers::pi / 2);
  path.close();
  return path;
}

void addArc(DrawPath& path, QPointF centre, double radius, double start, double sweep) {
  const auto pointAt = [&](double angle) {
    return QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
  };
  const QPointF first = pointAt(start);
  if (path.isEmpty()) {
    path.moveTo(first);
  } else {
    path.lineTo(first);
  }
  // The small subtraction keeps a rounding error from adding a piece to an exact number of quarter
  // turns. At least one piece keeps the division below valid for a sweep of 0.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) /
                                                            (std::numbers::pi / 2) - 1e-9)));
  const double step = sweep / pieces;
  // The control length that makes a cubic follow a circular arc of that step.
  const double k = 4.0 / 3.0 * std::tan(step / 4) * radius;
  for (int n = 0; n < pieces; ++n) {
    const double a0 = start + step * n;
    const double a1 = a0 + step;
    const QPointF p0 = pointAt(a0);
    const QPointF p1 = pointAt(a1);
    path.cubicTo({p0.x() - k * std::sin(a0), p0.y() + k * std::cos(a0)},
                 {p1.x() + k * std::sin(a1), p1.y() - k * std::cos(a1)}, p1);
  }
}

}  // namespace nolvex::scene
