#pragma once
// The time step of an animated view's frame: 0.016 s for the first frame after a start, else the
// seconds since the previous frame held to 0 … 0.05, so a stalled frame does not make a jump.

#include <algorithm>

#include "core/motion/FrameSource.h"

namespace nolvex {

class FrameStep {
 public:
  static constexpr double kFirstStep = 0.016;
  static constexpr double kLongestStep = 0.05;

  // Call when the ticker starts: the next step is the first one again.
  void restart() { last_ = FrameTime(0); }

  // The step for a frame at `elapsed` since the ticker started.
  double next(FrameTime elapsed) {
    const double step =
        last_.count() == 0
            ? kFirstStep
            : std::clamp(static_cast<double>((elapsed - last_).count()) / 1e6, 0.0, kLongestStep);
    last_ = elapsed;
    return step;
  }

 private:
  FrameTime last_{0};
};

}  // namespace nolvex
