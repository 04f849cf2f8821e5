#pragma once
// The fling rules of a touch pan's release: whether to fling and how each axis glides to a stop.

#include <QPointF>
#include <optional>

namespace nolvex {

// A glide that slows by friction: after t seconds its velocity is v × drag^t.
class FrictionGlide {
 public:
  static constexpr double kDrag = 0.135;
  // Slower than this (pixels per second) the glide is over.
  static constexpr double kRestSpeed = 0.001;

  explicit FrictionGlide(double velocity) : velocity_(velocity) {}

  double offsetAt(double seconds) const;
  double velocityAt(double seconds) const;
  bool finishedAt(double seconds) const;

 private:
  double velocity_;
};

struct TimelineFling {
  static constexpr double kMinSpeed = 50;    // pixels per second
  static constexpr double kMaxSpeed = 8000;  // pixels per second, each axis

  static bool shouldFling(QPointF velocity);
  static double clampVelocity(double v);
  // None for a speed under the minimum after clamping.
  static std::optional<FrictionGlide> glide(double v);
};

}  // namespace nolvex
