#pragma once
// The timeline's one-second clock: the local time at once when first watched, then every second.

#include <QDateTime>

#include "core/cells/Cells.h"

namespace nolvex {

inline constexpr int kTimelineClockTickMs = 1000;

// Reads the planner's clock on each tick; the timer runs only while the cell is watched.
extern const StreamCell<QDateTime> timelineClockProvider;

}  // namespace nolvex
