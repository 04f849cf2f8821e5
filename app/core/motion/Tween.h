#pragma once
// A number easing from one value to another over a span of frame time; with motion off (or a
// span of zero) it is at its target at once.

#include <QEasingCurve>

#include "core/motion/FrameSource.h"

namespace nolvex {

class Tween {
 public:
  explicit Tween(double value = 0) : from_(value), to_(value) {}

  // Moves on from wherever it stands at `now` towards target; a target it already heads for
  // changes nothing.
  void retarget(double target, FrameTime now, FrameTime span, const QEasingCurve& curve);
  // Stands at value from now on.
  void jumpTo(double value);

  double valueAt(FrameTime now) const;
  bool movingAt(FrameTime now) const;
  double target() const { return to_; }

 private:
  double from_;
  double to_;
  FrameTime start_{0};
  FrameTime span_{0};
  QEasingCurve curve_;
};

// The span of an animation as given, or zero with motion off.
inline FrameTime motionSpan(bool motion, FrameTime span) {
  return motion ? span : FrameTime(0);
}

}  // namespace nolvex
