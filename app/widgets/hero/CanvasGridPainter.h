#pragma once
// The alignment grid painted under a carried tile: lines every 20 px, every fifth one stronger.

#include <QList>
#include <QRgb>
#include <QSizeF>

class QPainter;

namespace nolvex {

struct CanvasGridPainter {
  struct Line {
    bool vertical = false;
    double at = 0;
    double opacity = 0;
    double width = 0;
    bool operator==(const Line&) const = default;
  };

  // Vertical lines from x = 0 to the width inclusive, then horizontal ones; none for an empty
  // size.
  static QList<Line> linesFor(QSizeF size);
  static void paint(QPainter& painter, QSizeF size, QRgb figure);
};

}  // namespace nolvex
