#pragma once
// A box border stroked with a gradient, for popups and panels.

#include <QPainter>
#include <QRectF>
#include <optional>

#include "theme/AlignedGradient.h"

namespace nolvex {

struct GradientBoxBorder {
  enum class Shape { rectangle, circle };

  AlignedGradient gradient;
  double width = 1;

  // The space the border takes on each side.
  double dimensions() const { return width; }
  GradientBoxBorder scale(double factor) const { return {gradient, width * factor}; }
  // Strokes inside rect: an oval for a circle, else the (rounded) rectangle.
  void paint(QPainter& painter, const QRectF& rect, std::optional<double> radius = std::nullopt,
             Shape shape = Shape::rectangle) const;
};

}  // namespace nolvex
