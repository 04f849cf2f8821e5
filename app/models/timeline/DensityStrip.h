#pragma once
// Geometry of the density strip: per day a soft glow rising from the lanes' bottom and a bar.

#include <vector>

#include "models/timeline/DayDensity.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

// Below this width of one day the strip is laid under the lanes.
inline constexpr double kDensityStripMaxDayWidth = 26;
inline constexpr double kDensityGlowHeight = 20;
inline constexpr double kDensityBarHeight = 4;

bool densityStripShown(const TimelineViewport& viewport);

struct DensityMark {
  double x;
  double width;         // 1..40 px
  double glowTop;       // the glow runs from here 20 px down, transparent at its top
  double glowAlpha;     // accent alpha at the glow's bottom
  double barAlpha;      // alpha of the bar, 4 px high on the bottom edge
  double successShare;  // how far the bar's colour moves from accent toward success, 0..1

  bool operator==(const DensityMark&) const = default;
};

// The marks of the days that reach into a strip of the given size.
std::vector<DensityMark> layoutDensityStrip(const TimelineViewport& viewport,
                                            const std::vector<DayDensity>& days, double width,
                                            double height);

}  // namespace nolvex
