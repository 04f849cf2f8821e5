/*
 * Turns day counts into marks whose strength follows how full each day is.
 */
#include "models/timeline/DensityStrip.h"

#include <algorithm>

namespace nolvex {

bool densityStripShown(const TimelineViewport& viewport) {
  return viewport.pixelsPerSecond * 86400 < kDensityStripMaxDayWidth;
}

std::vector<DensityMark> layoutDensityStrip(const TimelineViewport& viewport,
                                            const std::vector<DayDensity>& days, double width,
                                            double height) {
  std::vector<DensityMark> marks;
  // At least 1 pixel, so a day stays visible at the farthest zoom.
  const double w = std::clamp(86400 * viewport.pixelsPerSecond, 1.0, 40.0);
  const double glowTop = std::clamp(height - kDensityGlowHeight, 0.0, height);
  for (const DayDensity& day : days) {
    const double x = viewport.xFor(day.day);
    if (x < -w || x > width + w) continue;
    const double v = day.intensity();
    // Testing for zero completed first also avoids dividing by an empty day's total.
    const double share = day.completed == 0
                             ? 0.0
                             : std::clamp(static_cast<double>(day.completed) / day.total, 0.0, 1.0);
    // Three tasks, intensity 0.5, give a glow of 0.16 and a bar of 0.505.
    marks.push_back({x, w, glowTop, 0.08 + 0.16 * v, 0.28 + 0.45 * v, share});
  }
  return marks;
}

}  // namespace nolvex
