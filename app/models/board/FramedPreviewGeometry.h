#pragma once
// The pan-and-zoom arithmetic of a board's framed preview: the view that centres a board
// rectangle in a window, and the board rectangle a view shows.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <optional>

namespace nolvex {

struct FramedPreviewScale {
  static constexpr double kMin = 0.02;
  static constexpr double kMax = 40;
};

// The view (translation, then uniform scale) that shows target centred in a window of that size
// at the largest size that fits, the child's origin being contentOrigin on the board. None for an
// empty window or target, or a scale that is not finite.
std::optional<QTransform> framedTransform(QSizeF window, QRectF target, QPointF contentOrigin);

// The board rectangle the view shows in a window of that size; none when the window, the view's
// scale or the result is empty or not finite.
std::optional<QRectF> framedVisibleRect(const QTransform& view, QSizeF window,
                                        QPointF contentOrigin);

}  // namespace nolvex
