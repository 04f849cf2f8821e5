/*
 * Models a glide whose speed decays exponentially, with the cut-offs that decide whether it starts
 * and when it ends.
 */
#include "widgets/timeline/gestures/TimelineFling.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

double FrictionGlide::offsetAt(double seconds) const {
  // The integral of velocityAt from 0, so it levels off: 1000 px/s ends near 499 px.
  return velocity_ * (std::pow(kDrag, seconds) - 1) / std::log(kDrag);
}

double FrictionGlide::velocityAt(double seconds) const {
  return velocity_ * std::pow(kDrag, seconds);
}

bool FrictionGlide::finishedAt(double seconds) const {
  return std::abs(velocityAt(seconds)) < kRestSpeed;
}

bool TimelineFling::shouldFling(QPointF velocity) {
  return std::hypot(velocity.x(), velocity.y()) >= kMinSpeed;
}

double TimelineFling::clampVelocity(double v) {
  return std::clamp(v, -kMaxSpeed, kMaxSpeed);
}

std::optional<FrictionGlide> TimelineFling::glide(double v) {
  // Clamping first keeps a flick of 12000 px/s gliding at 8000.
  const double clamped = clampVelocity(v);
  if (std::abs(clamped) < kMinSpeed) return std::nullopt;
  return FrictionGlide(clamped);
}

}  // namespace nolvex
