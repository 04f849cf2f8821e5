/*
 * Maps instants to x positions and back by measuring from viewStart, so both directions share one
 * origin and one zoom.
 */
#include "models/timeline/TimelineViewport.h"

namespace nolvex {

double TimelineViewport::xFor(Instant t) const {
  // The count is in microseconds; 1,999 of them past viewStart become 1 ms.
  const qint64 wholeMillis = (t - viewStart).count() / 1000;
  return static_cast<double>(wholeMillis) / 1000.0 * pixelsPerSecond;
}

Instant TimelineViewport::timeForX(double x) const {
  return viewStart + roundedMillis(x / pixelsPerSecond * 1000.0);
}

Instant TimelineViewport::viewEnd() const {
  return viewStart + roundedSeconds(viewportWidth / pixelsPerSecond);
}

Instant TimelineViewport::centerTime() const {
  return viewStart + roundedSeconds(viewportWidth / pixelsPerSecond / 2.0);
}

}  // namespace nolvex
