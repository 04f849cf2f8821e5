/*
 * Computes the playhead's position, visibility and handle geometry from the viewport, the current
 * instant and the ruler height.
 */
#include "models/timeline/PlayheadLayout.h"

#include <algorithm>

namespace nolvex {
namespace {

constexpr double kLineMargin = 2;
constexpr double kLabelMargin = 30;

}  // namespace

PlayheadLayout layoutPlayhead(const TimelineViewport& viewport, Instant now,
                              const TimelineMetrics& metrics, double rulerHeight) {
  const double x = viewport.xFor(now);
  const double width = viewport.viewportWidth;
  const double s = metrics.playheadHandleSize;
  const double l = 1.25 * s;
  const double g = std::max(s + 6, metrics.grabSize);
  const double m = (rulerHeight - l) / 2;
  const QRectF hitBox(x - g / 2, m - 3, g, l + 6);
  // The teardrop shares the hit box's centre, so its top is m: handle size 12 and ruler height 40
  // give l 15, m 12.5 and a stem starting at 27.5.
  const QRectF teardrop(hitBox.center().x() - s / 2, hitBox.center().y() - l / 2, s, l);
  return {x,
          x >= -kLineMargin && x <= width + kLineMargin,
          x >= -kLabelMargin && x <= width + kLabelMargin,
          teardrop,
          hitBox,
          m + l};
}

}  // namespace nolvex
