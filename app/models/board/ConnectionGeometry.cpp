/*
 * Turns two card rectangles into the line that joins them and measures how far a point lies from
 * it. The side of each card that faces the other's centre gives the end points, and from these
 * come a cubic curve, a straight line or an elbow path. Labels and hit tests both take their shape
 * from connectionGeometry and elbowPoints, so a change there moves both. connectionAt hands its
 * best distance so far down as the limit, which lets distanceTo give up early on curves that
 * cannot win.
 */
#include "models/board/ConnectionGeometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "models/board/BoardItemX.h"

namespace nolvex {

namespace {

enum class Side { left, right, top, bottom };

// This many steps give 41 sample points, both ends included. Distance is taken to the points and
// not to the pieces between them, so a curve can measure slightly farther away than it is.
constexpr int kBezierSamples = 40;

QPointF outward(Side side) {
  switch (side) {
    case Side::left:
      return {-1, 0};
    case Side::right:
      return {1, 0};
    case Side::top:
      return {0, -1};
    case Side::bottom:
      return {0, 1};
  }
  return {};
}

bool isHorizontal(Side side) {
  return side == Side::left || side == Side::right;
}

// Dividing by the half sizes makes the card's diagonals the border between sides. On a 200 by 100
// card, a point 60 right and 40 below the centre gives 0.6 and 0.8, so the bottom is chosen
// although the sideways offset is larger. Ties go to left or right, and coinciding centres give
// right.
Side facingSide(const QRectF& r, QPointF p) {
  const QPointF d = p - r.center();
  const double nx = r.width() != 0 ? d.x() / (r.width() / 2) : d.x();
  const double ny = r.height() != 0 ? d.y() / (r.height() / 2) : d.y();
  if (std::abs(nx) >= std::abs(ny)) return d.x() >= 0 ? Side::right : Side::left;
  return d.y() >= 0 ? Side::bottom : Side::top;
}

QPointF anchorOn(const QRectF& r, Side side) {
  switch (side) {
    case Side::left:
      return {r.left(), r.center().y()};
    case Side::right:
      return {r.right(), r.center().y()};
    case Side::top:
      return {r.center().x(), r.top()};
    case Side::bottom:
      return {r.center().x(), r.bottom()};
  }
  return {};
}

struct Ends {
  Side sideA;
  Side sideB;
  QPointF start;
  QPointF end;
};

// Each side is chosen on its own, by its own card's proportions, so the two may lie on different
// axes; elbowPoints has a separate case for that.
Ends endsOf(const QRectF& from, const QRectF& to) {
  const Side a = facingSide(from, to.center());
  const Side b = facingSide(to, from.center());
  return {a, b, anchorOn(from, a), anchorOn(to, b)};
}

double length(QPointF v) {
  return std::hypot(v.x(), v.y());
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double squared = QPointF::dotProduct(d, d);
  QPointF closest = a;
  // When a equals b there is no direction to project on and the division would be by zero, so the
  // distance is taken to a.
  if (squared != 0) {
    // Clamping measures a point past an end to that end: for a segment from 0, 0 to 10, 0 and the
    // point 13, 4, the raw 1.3 becomes 1 and the distance is 5.
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / squared, 0.0, 1.0);
    closest = a + t * d;
  }
  return length(p - closest);
}

// The middle run of an elbow moves off the span of both cards to the nearer outer edge.
double outsideSpan(double m, double lo, double hi) {
  if (lo < m && m < hi) return m - lo > hi - m ? hi : lo;
  return m;
}

// Whether p lies farther than limit from every point of the box around the given points; the
// curve and the elbow path stay inside that box, so such a line cannot come closer.
bool beyondBox(QPointF p, std::initializer_list<QPointF> points, double limit) {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const QPointF& q : points) {
    left = std::min(left, q.x());
    right = std::max(right, q.x());
    top = std::min(top, q.y());
    bottom = std::max(bottom, q.y());
  }
  return p.x() < left - limit || p.x() > right + limit || p.y() < top - limit ||
         p.y() > bottom + limit;
}

// The distance from p to the connection's line, or infinity when it surely exceeds limit.
double distanceTo(const BoardConnection& connection, const QRectF& from, const QRectF& to,
                  QPointF p, double limit) {
  const BoardConnectionStyle style = BoardConnectionStyleX::connectionStyle(connection);
  if (style == BoardConnectionStyle::elbow) {
    const QList<QPointF> points = elbowPoints(from, to);
    double best = INFINITY;
    for (qsizetype i = 1; i < points.size(); ++i) {
      best = std::min(best, distanceToSegment(p, points[i - 1], points[i]));
    }
    return best;
  }
  const ConnectionGeometry geometry = connectionGeometry(from, to, style);
  if (style == BoardConnectionStyle::straight) {
    return distanceToSegment(p, geometry.start, geometry.end);
  }
  // Infinity is answer enough here, since the caller accepts only distances below limit, and it
  // saves sampling the whole curve.
  if (beyondBox(p, {geometry.start, geometry.startControl, geometry.endControl, geometry.end},
                limit)) {
    return INFINITY;
  }
  double best = INFINITY;
  for (int i = 0; i <= kBezierSamples; ++i) {
    best = std::min(best, length(p - pointOnConnection(geometry, double(i) / kBezierSamples)));
  }
  return best;
}

}  // namespace

bool connectionExists(const std::vector<BoardConnection>& connections, const QString& a,
                      const QString& b) {
  return std::any_of(connections.begin(), connections.end(), [&](const BoardConnection& c) {
    return (c.fromItemId == a && c.toItemId == b) || (c.fromItemId == b && c.toItemId == a);
  });
}

// An elbow style gets the bezier curve here; its real path comes from elbowPoints, so callers must
// branch on the style first.
ConnectionGeometry connectionGeometry(const QRectF& from, const QRectF& to,
                                      BoardConnectionStyle style) {
  const Ends ends = endsOf(from, to);
  if (style == BoardConnectionStyle::straight) {
    // Controls at one third and two thirds make the cubic run evenly along the straight line, so t
    // 0.5 is its midpoint, which the label anchor relies on.
    const QPointF third = (ends.end - ends.start) / 3;
    return {ends.start, ends.end, ends.start + third, ends.end - third};
  }
  // The controls stand out from their sides by 45 percent of the distance between the ends, held
  // to 40 to 220: a distance of 200 gives 90, 50 is raised to 40 and 600 is cut to 220. The lower
  // bound keeps the curve leaving each card squarely even when the ends are close.
  const double reach = std::max(40.0, std::min(220.0, 0.45 * length(ends.end - ends.start)));
  return {ends.start, ends.end, ends.start + reach * outward(ends.sideA),
          ends.end + reach * outward(ends.sideB)};
}

QPointF pointOnConnection(const ConnectionGeometry& g, double t) {
  const double u = 1 - t;
  return u * u * u * g.start + 3 * u * u * t * g.startControl + 3 * u * t * t * g.endControl +
         t * t * t * g.end;
}

QList<QPointF> elbowPoints(const QRectF& from, const QRectF& to) {
  const Ends e = endsOf(from, to);
  const bool aH = isHorizontal(e.sideA);
  const bool bH = isHorizontal(e.sideB);
  if (aH && bH) {
    const double m = outsideSpan((e.start.x() + e.end.x()) / 2, std::min(from.left(), to.left()),
                                 std::max(from.right(), to.right()));
    return {e.start, {m, e.start.y()}, {m, e.end.y()}, e.end};
  }
  if (!aH && !bH) {
    const double m = outsideSpan((e.start.y() + e.end.y()) / 2, std::min(from.top(), to.top()),
                                 std::max(from.bottom(), to.bottom()));
    return {e.start, {e.start.x(), m}, {e.end.x(), m}, e.end};
  }
  // With one end on a left or right side and the other on a top or bottom, a single corner is
  // enough. From 0, 0 to 50, 80 it lies at 50, 0 when the first side is horizontal, and otherwise
  // at 0, 80.
  if (aH) return {e.start, {e.end.x(), e.start.y()}, e.end};
  return {e.start, {e.start.x(), e.end.y()}, e.end};
}

QPointF connectionLabelAnchor(const QRectF& from, const QRectF& to, BoardConnectionStyle style) {
  if (style != BoardConnectionStyle::elbow) {
    return pointOnConnection(connectionGeometry(from, to, style), 0.5);
  }
  const QList<QPointF> points = elbowPoints(from, to);
  double total = 0;
  for (qsizetype i = 1; i < points.size(); ++i) total += length(points[i] - points[i - 1]);
  // Half the path length is walked off run by run. Runs of 30, 100 and 50 make 180, so r starts at
  // 90, is 60 after the first run, and the label sits 0.6 along the second.
  double r = total / 2;
  for (qsizetype i = 1; i < points.size(); ++i) {
    const double segment = length(points[i] - points[i - 1]);
    if (r > segment) {
      r -= segment;
      continue;
    }
    // A run of no length is reached here only with r at 0, as when both ends coincide, and would
    // divide zero by zero.
    const double fraction = segment == 0 ? 0 : r / segment;
    return points[i - 1] + (points[i] - points[i - 1]) * fraction;
  }
  return points.last();
}

std::optional<BoardConnection> connectionAt(const std::vector<BoardConnection>& connections,
                                            const QHash<QString, BoardItem>& items, QPointF point,
                                            double tolerance) {
  // The bar starts at the tolerance and drops with each hit, so one strict comparison serves both
  // the limit and the search for the nearest. Of equally near connections the earlier in the list
  // stays, and a tolerance of 0 hits nothing.
  double best = tolerance;
  std::optional<BoardConnection> answer;
  for (const BoardConnection& connection : connections) {
    const auto from = items.constFind(connection.fromItemId);
    const auto to = items.constFind(connection.toItemId);
    // An end iterator must not be dereferenced, so this check has to come before the rectangles
    // are read.
    if (from == items.constEnd() || to == items.constEnd()) continue;
    const double distance =
        distanceTo(connection, BoardItemX::rect(*from), BoardItemX::rect(*to), point, best);
    if (distance < best) {
      best = distance;
      answer = connection;
    }
  }
  return answer;
}

}  // namespace nolvex
