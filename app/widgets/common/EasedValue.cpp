/*
 * Samples one tween against the shared ticker's clock: setTarget starts the frame subscription,
 * each frame repaints the owner, and the frame that finds the tween at rest stops it.
 */
#include "widgets/common/EasedValue.h"

#include <QWidget>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"

namespace nolvex {

EasedValue::EasedValue(Container& container, QWidget* owner, double initial, FrameTime span)
    : container_(container),
      owner_(owner),
      ticker_(container.read(frameTickerProvider)),
      tween_(initial),
      span_(span),
      frames_(ticker_->subscribe([this](const FrameTick&) { frame(); }, {}, owner)) {}

void EasedValue::setTarget(double target) {
  // Compares with the target, not the value now shown, so repeating a target mid-run does not
  // restart the easing.
  if (target == tween_.target()) return;
  const bool motion = container_.read(motionEnabledProvider);
  tween_.retarget(target, ticker_->now(), motionSpan(motion, span_), QEasingCurve::OutCubic);
  if (motion) {
    frames_.start();
  } else {
    tween_.jumpTo(target);
  }
  owner_->update();
  if (changed_) changed_();
}

double EasedValue::value() const {
  return tween_.valueAt(ticker_->now());
}

void EasedValue::frame() {
  owner_->update();
  if (!tween_.movingAt(ticker_->now())) frames_.stop();
  if (changed_) changed_();
}

}  // namespace nolvex
