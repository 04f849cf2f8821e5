#pragma once
// A linear gradient whose ends are alignments (-1..1 across a box), laid over any rectangle.

#include <QBrush>
#include <QGradientStops>
#include <QLinearGradient>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <vector>

namespace nolvex {

struct AlignedGradient {
  QPointF begin{-1, -1};  // top-left
  QPointF end{1, 1};      // bottom-right
  QGradientStops stops;

  // Colours spread evenly from the first to the last stop, top-left to bottom-right.
  static AlignedGradient diagonal(const std::vector<QRgb>& colors);

  QLinearGradient over(const QRectF& rect) const;
};

}  // namespace nolvex
