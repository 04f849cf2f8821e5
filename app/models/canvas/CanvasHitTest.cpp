/*
 * Decides whether a press touches a stroke. strokeHits sends rectangles and ellipses to boxHits
 * and the other tools to pathHits, which measures with distanceToSegment. strokeReachBounds has to
 * use the same reach as strokeHits, or a caller that checks the bounds first would miss strokes.
 */
#include "models/canvas/CanvasHitTest.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace nolvex {

namespace {

double distanceBetween(QPointF a, QPointF b) {
  return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool boxHits(const CanvasStroke& stroke, QPointF p, double reach) {
  // A shape dragged up or to the left has its last point before its first; without normalizing,
  // the comparisons below would fail.
  const QRectF box = QRectF(stroke.points.first(), stroke.points.last()).normalized();
  const bool inGrown = p.x() >= box.left() - reach && p.x() <= box.right() + reach &&
                       p.y() >= box.top() - reach && p.y() <= box.bottom() + reach;
  if (!inGrown) return false;
  if (stroke.filled) return true;
  // Too narrow or too low to have an inside away from the border: the whole grown box answers.
  if (box.width() < 2 * reach || box.height() < 2 * reach) return true;
  // With a stroke width of 2 the reach is 16, so an outlined box from 0 to 100 on both axes
  // answers from -16 to 116, except strictly between 16 and 84.
  const bool inShrunk = p.x() > box.left() + reach && p.x() < box.right() - reach &&
                        p.y() > box.top() + reach && p.y() < box.bottom() - reach;
  return !inShrunk;
}

bool pathHits(const CanvasStroke& stroke, QPointF p, double reach) {
  const QList<QPointF>& points = stroke.points;
  // A pen dot has one point and no segment, so only this loop can answer for it.
  for (const QPointF& point : points) {
    if (distanceBetween(point, p) <= reach) return true;
  }
  for (qsizetype i = 1; i < points.size(); ++i) {
    if (distanceToSegment(p, points[i - 1], points[i]) <= reach) return true;
  }
  return false;
}

}  // namespace

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double lengthSquared = QPointF::dotProduct(d, d);
  if (lengthSquared == 0) return distanceBetween(p, a);
  // Clamping keeps the nearest point on the segment: for (13, 4) and a segment from (0, 0) to (10,
  // 0), t is 1.3, becomes 1, and the distance is 5.
  const double t = std::clamp(QPointF::dotProduct(p - a, d) / lengthSquared, 0.0, 1.0);
  return distanceBetween(p, a + t * d);
}

QRectF strokeReachBounds(const CanvasStroke& stroke) {
  if (stroke.points.isEmpty()) return QRectF();
  double left = stroke.points.first().x();
  double right = left;
  double top = stroke.points.first().y();
  double bottom = top;
  for (const QPointF& point : stroke.points) {
    left = std::min(left, point.x());
    right = std::max(right, point.x());
    top = std::min(top, point.y());
    bottom = std::max(bottom, point.y());
  }
  const double reach = stroke.width + kStrokeHitReach;
  return QRectF(QPointF(left - reach, top - reach), QPointF(right + reach, bottom + reach));
}

bool strokeHits(const CanvasStroke& stroke, QPointF press) {
  if (stroke.points.isEmpty()) return false;
  const double reach = stroke.width + kStrokeHitReach;
  switch (stroke.tool) {
    case CanvasTool::rect:
    case CanvasTool::ellipse:
      return boxHits(stroke, press, reach);
    case CanvasTool::pen:
    case CanvasTool::line:
    case CanvasTool::arrow:
      return pathHits(stroke, press, reach);
  }
  return false;
}

}  // namespace nolvex
