#pragma once
// A path kept as the commands that built it, so a recording can show its exact points.

#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

class QPainterPath;

namespace nolvex {

class DrawPath {
 public:
  enum class Verb { move, line, quad, cubic, close };
  // The points a command takes: one for move and line, control and end for quad, two controls
  // and end for cubic, none for close.
  struct Element {
    Verb verb;
    std::array<QPointF, 3> points;
    bool operator==(const Element&) const = default;
  };

  DrawPath& moveTo(QPointF point);
  DrawPath& lineTo(QPointF point);
  DrawPath& quadTo(QPointF control, QPointF end);
  DrawPath& cubicTo(QPointF control1, QPointF control2, QPointF end);
  DrawPath& close();

  const std::vector<Element>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  // The box around every point the commands name, controls included.
  QRectF controlBounds() const;
  // Filled with the non-zero winding rule.
  QPainterPath toPainterPath() const;

  bool operator==(const DrawPath&) const = default;

 private:
  std::vector<Element> elements_;
};

}  // namespace nolvex
