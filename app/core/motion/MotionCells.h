#pragma once
// The planner's one animation clock and its one motion switch, held in cells so tests can drive
// the clock by hand and keep motion off.

#include <memory>

#include "core/cells/ValueCell.h"
#include "core/motion/FrameTicker.h"

namespace nolvex {

// Frames at the display's rate.
extern const Cell<std::shared_ptr<FrameTicker>> frameTickerProvider;

// Whether animations run; with motion off each jumps to its end. On unless the desktop asks for
// reduced motion (bound at start-up) or a test turns it off.
extern const StateCell<bool> motionEnabledProvider;

}  // namespace nolvex
