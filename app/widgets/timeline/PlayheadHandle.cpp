/*
 * Turns pointer events on the handle into two shared cells, one for held and one for open. An
 * accepted press starts the gesture, moves can only disqualify it as a tap, and release or cancel
 * ends it; without an accepted press those calls do nothing.
 */
#include "widgets/timeline/PlayheadHandle.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <cmath>

#include "core/cells/Container.h"
#include "models/timeline/CanvasLayout.h"
#include "state/timeline/TimelineModeCells.h"

namespace nolvex {

std::optional<QRectF> PlayheadHandle::hitBox(const CanvasLayout& layout) {
  if (!layout.playhead.lineVisible) return std::nullopt;
  // The layout's box does not include the gutter, so it is shifted right by the gutter's width.
  return layout.playhead.handleHitBox.translated(layout.gutterWidth, 0);
}

bool PlayheadHandle::press(const CanvasLayout& layout, QPointF canvas, double slop, quint64 at) {
  const auto box = hitBox(layout);
  if (!box || !box->contains(canvas)) return false;
  down_ = Down{canvas, slop, at};
  setHeld(true);
  return true;
}

void PlayheadHandle::move(QPointF canvas) {
  if (!down_) return;
  const QPointF moved = canvas - down_->at;
  // Once set this stays set, so wandering off and coming back is no longer a tap.
  if (std::hypot(moved.x(), moved.y()) > down_->slop) down_->wandered = true;
}

void PlayheadHandle::release(quint64 at) {
  if (!down_) return;
  const quint64 longPress = QGuiApplication::styleHints()->mousePressAndHoldInterval();
  // The times are unsigned, so a release stamped before the press counts as 0 ms instead of
  // wrapping to a huge duration.
  const bool tap = !down_->wandered && (at < down_->since ? 0 : at - down_->since) < longPress;
  down_.reset();
  setHeld(false);
  if (tap) container_.set(playheadOpenProvider, !container_.read(playheadOpenProvider));
}

void PlayheadHandle::cancel() {
  if (!down_) return;
  down_.reset();
  setHeld(false);
}

QString PlayheadHandle::tooltip() const {
  return container_.read(playheadOpenProvider) ? QStringLiteral("Close the clock")
                                               : QStringLiteral("Show the clock");
}

void PlayheadHandle::setHeld(bool held) {
  container_.set(playheadHeldProvider, held);
}

}  // namespace nolvex
