/*
 * Converts between a board rectangle and the view transform that shows it. framedTransform goes
 * from rectangle to view and framedVisibleRect goes back, so both must be given the same
 * contentOrigin.
 */
#include "models/board/FramedPreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

namespace {

bool framedPositiveFinite(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

std::optional<QTransform> framedTransform(QSizeF window, QRectF target, QPointF contentOrigin) {
  if (!framedPositiveFinite(window.width()) || !framedPositiveFinite(window.height())) {
    return std::nullopt;
  }
  if (!framedPositiveFinite(target.width()) || !framedPositiveFinite(target.height())) {
    return std::nullopt;
  }
  const double fit =
      std::min(window.width() / target.width(), window.height() / target.height());
  // Two positive finite sizes can still overflow when divided, if the target is extremely small.
  if (!std::isfinite(fit)) return std::nullopt;
  const double s = std::clamp(fit, FramedPreviewScale::kMin, FramedPreviewScale::kMax);
  // The first term centres the scaled target and the second cancels its place on the board. For a
  // window 800 wide and a target 400 wide at left 100, with origin 0 and scale 1.5, this is 100 -
  // 150 = -50.
  const double tx = (window.width() - target.width() * s) / 2 -
                    (target.left() - contentOrigin.x()) * s;
  const double ty = (window.height() - target.height() * s) / 2 -
                    (target.top() - contentOrigin.y()) * s;
  if (!std::isfinite(tx) || !std::isfinite(ty)) return std::nullopt;
  return QTransform(s, 0, 0, s, tx, ty);
}

std::optional<QRectF> framedVisibleRect(const QTransform& view, QSizeF window,
                                        QPointF contentOrigin) {
  if (!framedPositiveFinite(window.width()) || !framedPositiveFinite(window.height())) {
    return std::nullopt;
  }
  // The length of each matrix row is the scale of that axis; the two are equal for a view made by
  // framedTransform.
  const double s = std::max(std::hypot(view.m11(), view.m12()), std::hypot(view.m21(), view.m22()));
  if (!framedPositiveFinite(s)) return std::nullopt;
  // Solves the view's equation for the window's corner: with origin 0, dx -50 and scale 1.5, the
  // left edge is about 33.3.
  const QRectF visible(contentOrigin.x() - view.dx() / s, contentOrigin.y() - view.dy() / s,
                       window.width() / s, window.height() / s);
  if (!std::isfinite(visible.left()) || !std::isfinite(visible.top()) ||
      !framedPositiveFinite(visible.width()) || !framedPositiveFinite(visible.height())) {
    return std::nullopt;
  }
  return visible;
}

}  // namespace nolvex
