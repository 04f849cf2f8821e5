/*
 * Pure calculations from size and scene time, with no state kept between frames: a caller fills
 * the sky first, then places drifting elements and scales flashes from the same t.
 */
#include "widgets/scenes/BackgroundFrame.h"

#include <QColor>
#include <cmath>
#include <numbers>
#include <vector>

#include "widgets/common/draw/DrawCanvas.h"
#include "widgets/scenes/SceneHash.h"

namespace nolvex::scene {

void fillSky(DrawCanvas& canvas, QSizeF size, SkyDirection direction, std::span<const QRgb> colors,
             std::span<const double> stops) {
  if (colors.empty()) return;
  const double w = size.width();
  const double h = size.height();
  // Straight down the middle is the default, so topToBottom needs no branch of its own.
  QPointF from(w / 2, 0);
  QPointF to(w / 2, h);
  if (direction == SkyDirection::topLeftToBottomRight) {
    from = {0, 0};
    to = {w, h};
  } else if (direction == SkyDirection::topRightToBottomLeft) {
    from = {w, 0};
    to = {0, h};
  }
  std::vector<QColor> colorList;
  for (QRgb color : colors) colorList.push_back(QColor::fromRgba(color));
  QGradientStops gradientStops;
  if (stops.size() == colors.size()) {
    auto at = stops.begin();
    for (const QColor& color : colorList) gradientStops.append({*at++, color});
  } else {
    gradientStops = DrawGradient::evenStops(colorList);
  }
  canvas.drawRect(QRectF(0, 0, w, h),
                  DrawPaint::fill(DrawGradient::linear(from, to, std::move(gradientStops))));
}

double driftX(int i, int seed, double margin, double speed, double width, double t) {
  const double span = width + 2 * margin;
  // Negating the comparison also catches a NaN span, before it can become a wrap period.
  if (!(span > 0)) return -margin;
  return wrapInto(hash(i, seed) * span + speed * t, span) - margin;
}

double flashStrength(double rate, double threshold, double t) {
  const double p = fractionOf(rate * t);
  if (!(p > threshold)) return 0;
  // With a threshold of 0.94, p = 0.97 is halfway through the lit part: sin(0.5 × π) = 1, the
  // peak.
  return std::sin((p - threshold) / (1 - threshold) * std::numbers::pi);
}

}  // namespace nolvex::scene
