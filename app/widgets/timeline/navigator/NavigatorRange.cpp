/*
 * Plain arithmetic that maps instants to positions on a bar and back, with nothing stored between
 * calls. A range is built first, and the other functions then read positions as a fraction of its
 * span.
 */
#include "widgets/timeline/navigator/NavigatorRange.h"

#include <algorithm>
#include <cmath>

namespace nolvex {
namespace {

double fractionOf(const NavigatorRange& range, Instant t) {
  return secondsOf(t - range.start) / range.span;
}

}  // namespace

Instant NavigatorRange::end() const {
  return start + roundedMicros(span * 1e6);
}

// With 600 s visible and the view centred on now, half is max(900, 1800) = 1800 s. Centred 1200 s
// away it is 2100 s, while the view's far edge lies at 1500 s.
NavigatorRange navigatorRange(const TimelineViewport& viewport, Instant now) {
  const double visible = viewport.viewportWidth / viewport.pixelsPerSecond;
  const double distance = std::abs(secondsOf(viewport.centerTime() - now));
  const double half = std::max(distance + 1.5 * visible, 3 * visible);
  return {2 * half, now - roundedMicros(half * 1e6)};
}

RangeWindow rangeWindow(const NavigatorRange& range, const TimelineViewport& viewport,
                        double barWidth, double minWidth) {
  double a = fractionOf(range, viewport.viewStart) * barWidth;
  double b = fractionOf(range, viewport.viewEnd()) * barWidth;
  // On a 100 px bar with minWidth 22, edges 95 and 99 widen to 86 and 108, then shift to 78 and
  // 100.
  if (b - a < minWidth) {
    const double middle = (a + b) / 2;
    a = middle - minWidth / 2;
    b = middle + minWidth / 2;
  }
  const double left = std::clamp(a, 0.0, std::max(barWidth - minWidth, 0.0));
  const double right = std::min(std::max(b, left + minWidth), barWidth);
  return {left, right};
}

double rangeXFor(const NavigatorRange& range, Instant t, double barWidth) {
  return std::clamp(fractionOf(range, t) * barWidth, 0.0, barWidth);
}

Instant rangeTimeAt(const NavigatorRange& range, double x, double barWidth) {
  return range.start + roundedMicros(x / barWidth * range.span * 1e6);
}

}  // namespace nolvex
