/*
 * Keeps a gradient in coordinates relative to a box and converts it to those of a given rectangle.
 */
#include "theme/AlignedGradient.h"

#include <QColor>

namespace nolvex {
namespace {

// Alignment -1 gives the left or top edge, 0 the centre.
QPointF pointIn(const QRectF& rect, QPointF alignment) {
  return {rect.center().x() + alignment.x() * rect.width() / 2,
          rect.center().y() + alignment.y() * rect.height() / 2};
}

}  // namespace

AlignedGradient AlignedGradient::diagonal(const std::vector<QRgb>& colors) {
  AlignedGradient gradient;
  const auto count = colors.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Three colours land at 0, 0.5 and 1; a single one sits at 0, avoiding a division by zero.
    const double at = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    gradient.stops.append({at, QColor::fromRgba(colors[i])});
  }
  return gradient;
}

QLinearGradient AlignedGradient::over(const QRectF& rect) const {
  QLinearGradient gradient(pointIn(rect, begin), pointIn(rect, end));
  gradient.setStops(stops);
  return gradient;
}

}  // namespace nolvex
