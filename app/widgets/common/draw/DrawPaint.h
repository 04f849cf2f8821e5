#pragma once
// How one shape is painted: a colour or a gradient, filled or stroked, sharp or blurred.

#include <QColor>
#include <QGradientStops>
#include <QPointF>
#include <optional>
#include <vector>

class QBrush;

namespace nolvex {

// A linear gradient from `from` to `to`, or a radial one around `centre` out to `radius`; both
// are clamped beyond their ends. Stop positions run from 0 to 1 in increasing order.
struct DrawGradient {
  enum class Kind { linear, radial };
  Kind kind = Kind::linear;
  QPointF from;
  QPointF to;
  QPointF centre;
  double radius = 0;
  QGradientStops stops;

  static DrawGradient linear(QPointF from, QPointF to, QGradientStops stops);
  static DrawGradient radial(QPointF centre, double radius, QGradientStops stops);
  // Colours spread evenly from 0 to 1.
  static QGradientStops evenStops(const std::vector<QColor>& colors);

  QBrush brush() const;
  bool operator==(const DrawGradient&) const = default;
};

struct DrawPaint {
  // The colour of the shape, its alpha the opacity; unused when a gradient is set.
  QColor color = Qt::black;
  std::optional<DrawGradient> gradient;
  bool stroke = false;
  double strokeWidth = 1;
  Qt::PenCapStyle cap = Qt::FlatCap;
  Qt::PenJoinStyle join = Qt::MiterJoin;
  // Standard deviation of a normal blur of the shape, in logical pixels whatever the canvas's
  // transform (a scaled scene keeps its blur); 0 is sharp.
  double blurSigma = 0;
  // The shape erases what lies beneath it instead of covering it (inside a layer, so that only
  // the layer is erased).
  bool clear = false;

  static DrawPaint fill(const QColor& color, double blurSigma = 0);
  static DrawPaint fill(const DrawGradient& gradient, double blurSigma = 0);
  static DrawPaint strokeOf(const QColor& color, double width, Qt::PenCapStyle cap = Qt::FlatCap);
  static DrawPaint strokeOf(const DrawGradient& gradient, double width,
                            Qt::PenCapStyle cap = Qt::FlatCap);
  static DrawPaint eraser();

  bool operator==(const DrawPaint&) const = default;
};

// A colour with its alpha replaced by an opacity (clamped to 0..1).
QColor atOpacity(const QColor& color, double opacity);

}  // namespace nolvex
