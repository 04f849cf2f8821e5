/*
 * Turns a press into an immediate tap and, if the pointer stays near and down until the timer
 * ends, a hold at the pressed point as well.
 */
#include "widgets/hero/AsmrTapCatcher.h"

#include <QLineF>
#include <QMouseEvent>
#include <chrono>

#include "core/cells/Container.h"
#include "state/ambience/AsmrTouchSignals.h"
#include "state/notifications/AlertTimers.h"

namespace nolvex {

AsmrTapCatcher::AsmrTapCatcher(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_NoSystemBackground);
}

AsmrTapCatcher::~AsmrTapCatcher() = default;

void AsmrTapCatcher::mousePressEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  pressedAt_ = global;
  asmrTaps().publish(global);
  hold_ = container_.read(alertTimersProvider)->start(std::chrono::milliseconds(kHoldMs), [this] {
    // Cleared before publishing, so later moves of the same press have nothing left to cancel.
    const auto at = pressedAt_;
    pressedAt_.reset();
    if (at) asmrHolds().publish(*at);
  });
  event->accept();
}

void AsmrTapCatcher::mouseMoveEvent(QMouseEvent* event) {
  // Measured from the first point, not the last move: 12 px away still holds, 13 px cancels.
  if (pressedAt_ && QLineF(QPointF(*pressedAt_), event->globalPosition()).length() > kHoldSlop) {
    forget();
  }
}

void AsmrTapCatcher::mouseReleaseEvent(QMouseEvent*) {
  forget();
}

bool AsmrTapCatcher::event(QEvent* event) {
  // A hidden or cancelled layer may get no release, so the hold ends here.
  if (event->type() == QEvent::TouchCancel || event->type() == QEvent::Hide) forget();
  return QWidget::event(event);
}

void AsmrTapCatcher::forget() {
  pressedAt_.reset();
  hold_.reset();
}

}  // namespace nolvex
