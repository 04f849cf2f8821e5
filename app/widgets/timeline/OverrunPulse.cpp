/*
 * Derives a triangle wave from the time since the overlay appeared; repeated calls to follow()
 * while it stays shown keep the first start time.
 */
#include "widgets/timeline/OverrunPulse.h"

#include <algorithm>

namespace nolvex {
namespace {

constexpr FrameTime kEachWay = std::chrono::milliseconds(1100);

}  // namespace

void OverrunPulse::follow(bool shown, FrameTime now) {
  if (!shown) {
    since_.reset();
  } else if (!since_) {
    since_ = now;
  }
}

double OverrunPulse::valueAt(FrameTime now, bool motion) const {
  if (!motion || !since_) return 1;
  const qint64 phase = std::max<qint64>(0, (now - *since_).count()) % (2 * kEachWay.count());
  const double t = static_cast<double>(phase) / kEachWay.count();
  // At 1650 ms t is 1.5, which gives 0.5 on the way back down.
  return t <= 1 ? t : 2 - t;
}

}  // namespace nolvex
