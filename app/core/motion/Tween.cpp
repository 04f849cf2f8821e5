/*
 * Derives each value from the stored endpoints and the caller's time; nothing advances between
 * calls.
 */
#include "core/motion/Tween.h"

#include <algorithm>

namespace nolvex {

void Tween::retarget(double target, FrameTime now, FrameTime span, const QEasingCurve& curve) {
  if (target == to_) return;
  // Must come before the assignments below, since valueAt reads the old fields.
  from_ = valueAt(now);
  to_ = target;
  start_ = now;
  span_ = span;
  curve_ = curve;
}

void Tween::jumpTo(double value) {
  from_ = to_ = value;
  span_ = FrameTime(0);
}

double Tween::valueAt(FrameTime now) const {
  if (span_.count() <= 0 || now >= start_ + span_) return to_;
  // A time before start_ clamps to 0; 50 into a span of 200 gives 0.25.
  const double t =
      std::clamp(static_cast<double>((now - start_).count()) / span_.count(), 0.0, 1.0);
  return from_ + (to_ - from_) * curve_.valueForProgress(t);
}

bool Tween::movingAt(FrameTime now) const {
  return span_.count() > 0 && now < start_ + span_;
}

}  // namespace nolvex
