/*
 * Defines both cells with initialisers that read no other cell; the ticker solely owns its display
 * source.
 */
#include "core/motion/MotionCells.h"

namespace nolvex {

const Cell<std::shared_ptr<FrameTicker>> frameTickerProvider{
    "frameTickerProvider",
    [](Ref&) { return std::make_shared<FrameTicker>(std::make_unique<DisplayFrameSource>()); }};

const StateCell<bool> motionEnabledProvider{"motionEnabledProvider", [](Ref&) { return true; }};

}  // namespace nolvex
