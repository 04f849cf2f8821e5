/*
 * Follows one press at a time and reports it through sink callbacks, any of which may be empty. A
 * press starts undecided: held may announce its tap-down, and move may turn it into a drag.
 * Release then ends the drag or completes the tap, sending a tap-down first if none went out.
 */
#include "widgets/board/BoardGestureRecogniser.h"

#include <cmath>

namespace nolvex {

void BoardGestureRecogniser::press(QPointF at, qint64 ms) {
  pressed_ = true;
  dragging_ = false;
  tapDownSent_ = false;
  pressAt_ = at;
  last_ = at;
  pressMs_ = ms;
}

void BoardGestureRecogniser::held(qint64 ms) {
  if (!pressed_ || dragging_ || tapDownSent_ || ms - pressMs_ < kPressDelayMs) return;
  tapDownSent_ = true;
  if (sink_.tapDown) sink_.tapDown(pressAt_);
}

void BoardGestureRecogniser::move(QPointF at, qint64 ms) {
  if (!pressed_) return;
  if (!dragging_) {
    held(ms);
    const QPointF d = at - pressAt_;
    if (std::hypot(d.x(), d.y()) <= dragDistance_) return;
    dragging_ = true;
    // Restarting from the press point puts the whole distance into the first update: pressed at x
    // 10 and moved to 18, it reports 8.
    last_ = pressAt_;
    if (sink_.dragStart) sink_.dragStart(pressAt_);
  }
  const QPointF delta = at - last_;
  last_ = at;
  if (sink_.dragUpdate) sink_.dragUpdate(delta, at);
}

void BoardGestureRecogniser::release(QPointF at, qint64 ms) {
  if (!pressed_) return;
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    if (sink_.dragEnd) sink_.dragEnd();
    return;
  }
  (void)ms;
  if (!tapDownSent_ && sink_.tapDown) sink_.tapDown(pressAt_);
  tapDownSent_ = false;
  if (sink_.tapUp) sink_.tapUp(at);
}

void BoardGestureRecogniser::cancel() {
  const bool wasDragging = dragging_;
  pressed_ = false;
  dragging_ = false;
  tapDownSent_ = false;
  if (wasDragging && sink_.dragEnd) sink_.dragEnd();
}

}  // namespace nolvex
