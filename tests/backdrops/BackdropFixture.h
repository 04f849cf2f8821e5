#pragma once
// A container with motion on and the frame clock in the test's hand, and helpers that step it
// one capped frame (30 a second) at a time and count a view's repaints.

#include <chrono>

#include "core/motion/MotionCells.h"
#include "support/AppFixture.h"
#include "support/PaintCounter.h"

namespace nolvex::testing {

class BackdropFixture : public AppFixture {
 protected:
  static constexpr std::chrono::microseconds kCappedFrame{33334};

  BackdropFixture() { container().set(motionEnabledProvider, true); }

  // One frame of a 30-a-second subscriber.
  void frame() { frames().advance(kCappedFrame); }
  void framesFor(double seconds) {
    const int count = static_cast<int>(seconds * 30 + 0.5);
    for (int i = 0; i < count; ++i) frame();
  }
};

}  // namespace nolvex::testing
