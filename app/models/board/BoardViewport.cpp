/*
 * Computes the viewport after a zoom about a screen point and the one that fits a rectangle,
 * holding both to the scale limits.
 */
#include "models/board/BoardViewport.h"

#include <algorithm>

namespace nolvex {

namespace {

constexpr double kFitMargins = 96;

}  // namespace

BoardViewport BoardViewport::zoomAt(QPointF focal, double factor) const {
  const double next = std::clamp(scale * factor, kMinScale, kMaxScale);
  // The ratio uses the clamped scale, so at a limit the view does not drift. From offset 0 and
  // scale 1, doubling about 100 gives offset -100.
  return {focal - (focal - offset) * (next / scale), next};
}

BoardViewport BoardViewport::fit(const QRectF& rect, QSizeF view) {
  if (rect.left() >= rect.right() || rect.top() >= rect.bottom() || view.width() <= 0 ||
      view.height() <= 0) {
    return {};
  }
  const double aw = std::max(1.0, view.width() - kFitMargins);
  const double ah = std::max(1.0, view.height() - kFitMargins);
  const double s =
      std::clamp(std::min(aw / rect.width(), ah / rect.height()), kMinScale, kMaxScale);
  return {QPointF((view.width() - rect.width() * s) / 2 - rect.left() * s,
                  (view.height() - rect.height() * s) / 2 - rect.top() * s),
          s};
}

}  // namespace nolvex
