#pragma once
// The breathing of the overrun overlay: a value running from 0 to 1 and back, 1.1 s each way,
// from the moment an overlay comes into view; at rest at 1 with motion off.

#include <optional>

#include "core/motion/FrameSource.h"

namespace nolvex {

class OverrunPulse {
 public:
  // Whether an overrun overlay is in view now; the breathing starts over when one appears.
  void follow(bool shown, FrameTime now);
  double valueAt(FrameTime now, bool motion) const;
  // Whether frames are needed for it.
  bool running(bool motion) const { return since_.has_value() && motion; }

 private:
  std::optional<FrameTime> since_;
};

}  // namespace nolvex
