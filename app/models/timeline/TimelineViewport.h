#pragma once
// The time axis of the timeline: which instant is at the left edge and how many pixels a second
// takes.

#include "models/timeline/Instant.h"

namespace nolvex {

// An immutable value; the notifier publishes a new one for every change.
struct TimelineViewport {
  Instant viewStart;       // the instant at x = 0 of the lane area
  double pixelsPerSecond;  // zoom, always within the zoom bounds
  double viewportWidth;    // width of the lane area in logical pixels (no lane-name gutter)
  bool autoFollow;         // true while the view frames the present by itself

  // Whole milliseconds since viewStart (truncated toward zero), in seconds, times the zoom.
  double xFor(Instant t) const;
  // viewStart plus round(x / zoom) milliseconds, half away from zero.
  Instant timeForX(double x) const;
  // viewStart plus the visible span in whole seconds.
  Instant viewEnd() const;
  // viewStart plus half the visible span in whole seconds.
  Instant centerTime() const;
};

}  // namespace nolvex
