#pragma once
// The gesture state of one timeline canvas with the controllers that change it.

#include <functional>

#include "core/cells/Cells.h"
#include "widgets/timeline/gestures/BackgroundGestureController.h"
#include "widgets/timeline/gestures/BlockDragController.h"
#include "widgets/timeline/gestures/BlockToolController.h"
#include "widgets/timeline/gestures/GestureState.h"
#include "widgets/timeline/gestures/ViewportMotion.h"

namespace nolvex {

struct TimelineGestures {
  // lanesScrolled runs whenever the lanes moved vertically.
  TimelineGestures(Container& container, std::function<void()> lanesScrolled)
      : container(container),
        motion(container, state, std::move(lanesScrolled)),
        background(container, state, motion),
        blockDrag(container, state),
        blockTools(container, state) {}

  Container& container;
  GestureState state;
  ViewportMotion motion;
  BackgroundGestureController background;
  BlockDragController blockDrag;
  BlockToolController blockTools;
};

}  // namespace nolvex
