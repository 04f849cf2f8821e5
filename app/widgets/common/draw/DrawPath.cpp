/*
 * Records drawing commands as a list of verbs with their points, and derives a bounding box or a
 * QPainterPath from it on request. The builder calls append in call order and return the path
 * itself, so they chain. Both readers walk that list without changing it.
 */
#include "widgets/common/draw/DrawPath.h"

#include <QPainterPath>
#include <algorithm>

namespace nolvex {

namespace {

// Slots past this count hold zero points, which would wrongly stretch controlBounds to the origin.
int drawPathPointCount(DrawPath::Verb verb) {
  switch (verb) {
    case DrawPath::Verb::move:
    case DrawPath::Verb::line:
      return 1;
    case DrawPath::Verb::quad:
      return 2;
    case DrawPath::Verb::cubic:
      return 3;
    case DrawPath::Verb::close:
      return 0;
  }
  return 0;
}

}  // namespace

DrawPath& DrawPath::moveTo(QPointF point) {
  elements_.push_back({Verb::move, {point, {}, {}}});
  return *this;
}

DrawPath& DrawPath::lineTo(QPointF point) {
  elements_.push_back({Verb::line, {point, {}, {}}});
  return *this;
}

DrawPath& DrawPath::quadTo(QPointF control, QPointF end) {
  elements_.push_back({Verb::quad, {control, end, {}}});
  return *this;
}

DrawPath& DrawPath::cubicTo(QPointF control1, QPointF control2, QPointF end) {
  elements_.push_back({Verb::cubic, {control1, control2, end}});
  return *this;
}

DrawPath& DrawPath::close() {
  elements_.push_back({Verb::close, {}});
  return *this;
}

QRectF DrawPath::controlBounds() const {
  bool any = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  for (const Element& element : elements_) {
    for (int i = 0; i < drawPathPointCount(element.verb); ++i) {
      const QPointF p = element.points[static_cast<size_t>(i)];
      // The first point seeds all four edges: (10, 10) then (20, 5) gives left 10, top 5, right
      // 20, bottom 10, where starting from zero would keep left and top at 0.
      if (!any) {
        left = right = p.x();
        top = bottom = p.y();
        any = true;
        continue;
      }
      left = std::min(left, p.x());
      right = std::max(right, p.x());
      top = std::min(top, p.y());
      bottom = std::max(bottom, p.y());
    }
  }
  // An empty path, or one of close commands alone, has no points and gives a null rectangle.
  return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

QPainterPath DrawPath::toPainterPath() const {
  QPainterPath path;
  // QPainterPath defaults to odd-even filling, which would leave holes where subpaths overlap.
  path.setFillRule(Qt::WindingFill);
  for (const Element& element : elements_) {
    const auto& p = element.points;
    switch (element.verb) {
      case Verb::move:
        path.moveTo(p[0]);
        break;
      case Verb::line:
        path.lineTo(p[0]);
        break;
      case Verb::quad:
        path.quadTo(p[0], p[1]);
        break;
      case Verb::cubic:
        path.cubicTo(p[0], p[1], p[2]);
        break;
      case Verb::close:
        path.closeSubpath();
        break;
    }
  }
  return path;
}

}  // namespace nolvex
