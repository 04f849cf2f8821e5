/*
 * A small state machine: feed takes one pointer event, updates the press flags and the wait, and
 * returns at most one gesture. A press starts the long press wait and becomes a tap, a double tap,
 * a carry, or nothing if it travels too far first. The two timer callbacks check the flags and the
 * wait again, so one that comes late has no effect.
 */
#include "widgets/hero/TileGestures.h"

#include <cmath>

namespace nolvex {

std::optional<TileGesture> TileGestureRules::feed(const TilePointer& pointer) {
  using Phase = TilePointer::Phase;
  switch (pointer.phase) {
    case Phase::down:
      // A tap still held back makes this press the second of a double tap, and the new wait
      // replaces the window that would have reported the first tap.
      secondPress_ = tapPending_;
      tapPending_ = false;
      pressed_ = true;
      travelled_ = false;
      carrying_ = false;
      downAt_ = pointer.position;
      wait_ = Wait::longPress;
      return std::nullopt;
    case Phase::move: {
      if (!pressed_) return std::nullopt;
      const QPointF offset = pointer.position - downAt_;
      if (carrying_) return TileGesture{TileGesture::Kind::moveUpdate, offset};
      // Travel equal to the slop still counts as a tap: with a slop of 5, (3, 4) has length 5 and
      // stays within it.
      if (!travelled_ && std::hypot(offset.x(), offset.y()) > slop_) {
        travelled_ = true;
        secondPress_ = false;
        wait_ = Wait::none;
      }
      return std::nullopt;
    }
    case Phase::up: {
      if (!pressed_) return std::nullopt;
      pressed_ = false;
      wait_ = Wait::none;
      if (carrying_) {
        carrying_ = false;
        return TileGesture{TileGesture::Kind::moveEnd, {}};
      }
      if (travelled_) return std::nullopt;
      if (secondPress_) {
        secondPress_ = false;
        return TileGesture{TileGesture::Kind::doubleTap, {}};
      }
      if (!hasDoubleTap_) return TileGesture{TileGesture::Kind::tap, {}};
      tapPending_ = true;
      wait_ = Wait::doubleTapWindow;
      return std::nullopt;
    }
    case Phase::cancel: {
      const bool wasCarrying = carrying_;
      pressed_ = travelled_ = carrying_ = secondPress_ = tapPending_ = false;
      wait_ = Wait::none;
      // A cancelled carry still reports moveEnd, so the move that was started gets closed.
      if (wasCarrying) return TileGesture{TileGesture::Kind::moveEnd, {}};
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<TileGesture> TileGestureRules::longPressElapsed() {
  if (!pressed_ || travelled_ || carrying_ || wait_ != Wait::longPress) return std::nullopt;
  carrying_ = true;
  secondPress_ = false;
  wait_ = Wait::none;
  return TileGesture{TileGesture::Kind::moveStart, {}};
}

std::optional<TileGesture> TileGestureRules::doubleTapWindowEnded() {
  if (!tapPending_ || wait_ != Wait::doubleTapWindow) return std::nullopt;
  tapPending_ = false;
  wait_ = Wait::none;
  return TileGesture{TileGesture::Kind::tap, {}};
}

}  // namespace nolvex
