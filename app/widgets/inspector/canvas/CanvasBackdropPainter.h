#pragma once
// The paper behind a drawing, in view coordinates: ruled lines or a dot grid that follow the
// view's pan and zoom until their spacing reaches its limits.

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace nolvex {

struct CanvasBackdrop {
  QPointF pan;
  double zoom = 1;
  QColor dotColor;
  bool ruled = false;
  QColor lineColor;

  // Covers the area from (0, 0) to size.
  void paint(QPainter& painter, QSizeF size) const;

  bool operator==(const CanvasBackdrop&) const = default;
};

}  // namespace nolvex
