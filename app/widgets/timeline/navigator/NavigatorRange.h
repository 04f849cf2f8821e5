#pragma once
// The stretch of time the navigator's range bar shows, and where the visible window, the now line
// and a tapped moment lie on it.

#include "models/timeline/Instant.h"
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

struct NavigatorRange {
  double span;  // seconds
  Instant start;

  Instant end() const;
  bool operator==(const NavigatorRange&) const = default;
};

struct RangeWindow {
  double left;
  double right;
};

// Centred on now, at least six visible widths long, and always holding the whole view with one
// visible width to spare beyond its far edge.
NavigatorRange navigatorRange(const TimelineViewport& viewport, Instant now);

// The visible window on a bar barWidth wide, widened around its middle to minWidth and kept
// inside the bar (a bar narrower than minWidth is filled).
RangeWindow rangeWindow(const NavigatorRange& range, const TimelineViewport& viewport,
                        double barWidth, double minWidth);

// The x of t on the bar, clamped to the bar.
double rangeXFor(const NavigatorRange& range, Instant t, double barWidth);
// The moment under x, to the microsecond.
Instant rangeTimeAt(const NavigatorRange& range, double x, double barWidth);

}  // namespace nolvex
