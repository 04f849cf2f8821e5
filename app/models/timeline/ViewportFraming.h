#pragma once
// The framing of the present that the timeline shows while it follows now by itself.

#include "models/timeline/TimelineViewport.h"

namespace nolvex {

// Wide (not touch, width of 600 px or more, or not a number): two days fill the width, starting
// 4.8 hours before today's local midnight when tasks exist, else with now a tenth of the width
// from the left. Narrow: one hour per 56 px (4 to 12 hours) with now a quarter in, cut to the
// local minute. The result is auto-following and ignores the history floor.
TimelineViewport framingOfNow(bool hasBlocks, double width, bool touch, Instant now);

}  // namespace nolvex
