#pragma once
// Where the board's origin lies on screen and how far it is zoomed; every board point the canvas
// and painters use passes through it.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace nolvex {

struct BoardViewport {
  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 4.0;

  // Screen position of the board's origin, logical pixels of the view.
  QPointF offset;
  // Screen pixels per board unit.
  double scale = 1.0;

  QPointF screenToBoard(QPointF p) const { return (p - offset) / scale; }
  QPointF boardToScreen(QPointF p) const { return p * scale + offset; }
  BoardViewport panBy(QPointF delta) const { return {offset + delta, scale}; }
  // Zooms by factor about the screen point, which stays over the same board point.
  BoardViewport zoomAt(QPointF focal, double factor) const;
  // Shows the rectangle centred with a margin of 48 pixels, within the scale limits.
  static BoardViewport fit(const QRectF& rect, QSizeF view);

  bool operator==(const BoardViewport&) const = default;
};

}  // namespace nolvex
