/*
 * Keeps one Tween per marker id and steers it toward kDraggedScale while that pin is dragged, and
 * toward 1 otherwise. follow sets the targets from the current pins, apply then writes the values
 * into the pins, and movingAt tells whether any tween is still running.
 */
#include "models/timeline/MarkerPinMotion.h"

#include <QEasingCurve>
#include <QSet>

namespace nolvex {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kSwellSpan(120);
constexpr milliseconds kSettleSpan(220);

}  // namespace

void MarkerPinMotion::follow(const std::vector<MarkerPin>& pins,
                             const std::optional<QString>& dragged, FrameTime now, bool motion) {
  QSet<QString> shown;
  for (const MarkerPin& pin : pins) {
    shown.insert(pin.markerId);
    // A pin first seen stands at nothing for its first frame, then grows in.
    auto found = scales_.find(pin.markerId);
    if (found == scales_.end()) found = scales_.insert(pin.markerId, Tween(0));
    Tween& scale = *found;
    if (dragged && *dragged == pin.markerId) {
      scale.retarget(kDraggedScale, now, motionSpan(motion, kSwellSpan), QEasingCurve::OutCubic);
    } else {
      // OutBack runs past its target before settling, so both a released pin and a newly shown one
      // briefly exceed full size.
      scale.retarget(1, now, motionSpan(motion, kSettleSpan), QEasingCurve::OutBack);
    }
  }
  for (auto it = scales_.begin(); it != scales_.end();) {
    // erase already returns the next entry, so the loop header must not advance the iterator
    // itself.
    it = shown.contains(it.key()) ? std::next(it) : scales_.erase(it);
  }
}

void MarkerPinMotion::apply(std::vector<MarkerPin>& pins, FrameTime now) const {
  for (MarkerPin& pin : pins) {
    const auto found = scales_.constFind(pin.markerId);
    // A pin that follow has not seen yet gets full size.
    pin.scale = found == scales_.cend() ? 1 : found->valueAt(now);
  }
}

bool MarkerPinMotion::movingAt(FrameTime now) const {
  for (const Tween& scale : scales_) {
    if (scale.movingAt(now)) return true;
  }
  return false;
}

}  // namespace nolvex
