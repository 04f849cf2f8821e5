/*
 * Picks zoom and left edge together, so that now lands at a fixed place for the given width and
 * input kind.
 */
#include "models/timeline/ViewportFraming.h"

#include <algorithm>
#include <cmath>

#include "models/timeline/RulerTicks.h"
#include "models/timeline/ZoomScale.h"

namespace nolvex {
namespace {

constexpr double kWideMinWidth = 600;
constexpr double kMinNarrowSpan = 14400;
constexpr double kMaxNarrowSpan = 43200;
constexpr TickStep kWholeMinute{TickUnit::minute, 1, 60};

}  // namespace

TimelineViewport framingOfNow(bool hasBlocks, double width, bool touch, Instant now) {
  // The negated comparison sends a width that is not a number to the wide branch.
  if (!touch && !(width < kWideMinWidth)) {
    const double zoom = clampZoom(0.5 * width / 86400);
    // 288 minutes is a tenth of the two-day span.
    const Instant start = hasBlocks ? localMidnightOf(now) - std::chrono::minutes(288)
                                    : now - roundedSeconds(0.1 * width / zoom);
    return {start, zoom, width, true};
  }
  // 336 px gives 6 hours, with now 1.5 hours in; the limits apply below 224 px and above 672 px.
  const double span = std::clamp(width / 56 * 3600, kMinNarrowSpan, kMaxNarrowSpan);
  const double zoom = clampZoom(width / span);
  const Instant start = floorToStep(now - roundedSeconds(span / 4), kWholeMinute);
  return {start, zoom, width, true};
}

}  // namespace nolvex
