/*
 * Builds the plain values that describe how a shape is painted, and turns a gradient description
 * into a Qt brush. The factories start from a default object and set just the fields their kind
 * needs. As equality compares every field, the ones left alone stay at their defaults and do not
 * make like paints differ.
 */
#include "widgets/common/draw/DrawPaint.h"

#include <QBrush>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace nolvex {

// The centre and radius stay at their defaults, as brush does not read them for this kind.
DrawGradient DrawGradient::linear(QPointF from, QPointF to, QGradientStops stops) {
  DrawGradient gradient;
  gradient.kind = Kind::linear;
  gradient.from = from;
  gradient.to = to;
  gradient.stops = std::move(stops);
  return gradient;
}

DrawGradient DrawGradient::radial(QPointF centre, double radius, QGradientStops stops) {
  DrawGradient gradient;
  gradient.kind = Kind::radial;
  gradient.centre = centre;
  gradient.radius = radius;
  gradient.stops = std::move(stops);
  return gradient;
}

QGradientStops DrawGradient::evenStops(const std::vector<QColor>& colors) {
  QGradientStops stops;
  const size_t n = colors.size();
  for (size_t i = 0; i < n; ++i) {
    // A single colour sits at 0, which avoids dividing 0 by 0. Three colours land at 0, 0.5 and 1,
    // and an empty list gives no stops.
    const double at = n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1);
    stops.append({at, colors[i]});
  }
  return stops;
}

QBrush DrawGradient::brush() const {
  if (kind == Kind::linear) {
    QLinearGradient gradient(from, to);
    gradient.setStops(stops);
    // Padding holds the end colours beyond from and to.
    gradient.setSpread(QGradient::PadSpread);
    return QBrush(gradient);
  }
  // No focal point is given, so Qt puts it at the centre and the colours run outwards evenly.
  QRadialGradient gradient(centre, radius);
  gradient.setStops(stops);
  gradient.setSpread(QGradient::PadSpread);
  return QBrush(gradient);
}

DrawPaint DrawPaint::fill(const QColor& color, double blurSigma) {
  DrawPaint paint;
  paint.color = color;
  paint.blurSigma = blurSigma;
  return paint;
}

DrawPaint DrawPaint::fill(const DrawGradient& gradient, double blurSigma) {
  DrawPaint paint;
  paint.gradient = gradient;
  paint.blurSigma = blurSigma;
  return paint;
}

DrawPaint DrawPaint::strokeOf(const QColor& color, double width, Qt::PenCapStyle cap) {
  DrawPaint paint;
  paint.color = color;
  paint.stroke = true;
  paint.strokeWidth = width;
  paint.cap = cap;
  return paint;
}

DrawPaint DrawPaint::strokeOf(const DrawGradient& gradient, double width, Qt::PenCapStyle cap) {
  // The black only selects the colour overload and equals the default; the gradient set next takes
  // its place.
  DrawPaint paint = strokeOf(QColor(Qt::black), width, cap);
  paint.gradient = gradient;
  return paint;
}

DrawPaint DrawPaint::eraser() {
  DrawPaint paint;
  // All else stays at its default, so this is a sharp fill; a caller wanting an erasing stroke
  // sets those fields itself.
  paint.clear = true;
  return paint;
}

QColor atOpacity(const QColor& color, double opacity) {
  QColor result = color;
  // NaN is caught first because clamp would let it through. The opacity replaces the alpha and
  // does not multiply it: a half-transparent colour at 0.5 stays at 0.5, not 0.25.
  const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
  result.setAlphaF(static_cast<float>(clamped));
  return result;
}

}  // namespace nolvex
