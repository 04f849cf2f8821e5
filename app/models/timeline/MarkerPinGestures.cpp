/*
 * Sorts pointer events into taps, drags and long presses, with one Press record that lives from
 * press to release or cancel. Passing the slop rules out both tap and long press, and a long press
 * makes later moves and the release yield nothing. Calls without a current press yield nothing
 * either.
 */
#include "models/timeline/MarkerPinGestures.h"

#include <cmath>

namespace nolvex {

void MarkerPinGestures::press(QPointF at, const std::vector<MarkerPin>& pins, double slop) {
  Press press{at, slop};
  if (const MarkerPin* pin = markerPinAt(pins, at)) {
    // Id and time are copied because the found pin points into the caller's vector.
    press.pinId = pin->markerId;
    press.pinTime = pin->time;
  }
  press_ = press;
}

std::vector<MarkerPinAction> MarkerPinGestures::move(QPointF at, const TimelineViewport& viewport) {
  std::vector<MarkerPinAction> actions;
  if (!press_ || press_->longPressed) return actions;
  Press& press = *press_;
  if (!press.wandered) {
    const QPointF moved = at - press.at;
    // A distance of exactly the slop still counts as a tap.
    if (std::hypot(moved.x(), moved.y()) <= press.slop) return actions;
    press.wandered = true;
    if (!press.pinId) return actions;
    press.dragging = true;
    press.dragStartX = viewport.xFor(press.pinTime);
    actions.push_back({MarkerPinAction::Kind::grab, *press.pinId, {}});
  }
  if (!press.dragging) return actions;
  // Adding the pointer's travel to the pin's own x keeps the grip offset: a pin at 100 pressed at
  // 103 goes to 120 when the pointer reaches 123. The move that starts the drag returns both grab
  // and this.
  actions.push_back({MarkerPinAction::Kind::move, *press.pinId,
                     viewport.timeForX(press.dragStartX + (at.x() - press.at.x()))});
  return actions;
}

std::optional<MarkerPinAction> MarkerPinGestures::longPress(const TimelineViewport& viewport) {
  if (!awaitingLongPress()) return std::nullopt;
  press_->longPressed = true;
  return MarkerPinAction{MarkerPinAction::Kind::placePing, {}, viewport.timeForX(press_->at.x())};
}

std::optional<MarkerPinAction> MarkerPinGestures::release() {
  if (!press_) return std::nullopt;
  const Press press = *press_;
  press_.reset();
  if (press.wandered || press.longPressed || !press.pinId) return std::nullopt;
  return MarkerPinAction{MarkerPinAction::Kind::toggle, *press.pinId, {}};
}

void MarkerPinGestures::cancel() {
  press_.reset();
}

bool MarkerPinGestures::awaitingLongPress() const {
  return press_ && !press_->wandered && !press_->longPressed;
}

std::optional<QString> MarkerPinGestures::draggedId() const {
  if (!press_ || !press_->dragging) return std::nullopt;
  return press_->pinId;
}

}  // namespace nolvex
