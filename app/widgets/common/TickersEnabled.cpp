/*
 * One flag is recomputed by refresh() whenever the widget or its window reports a relevant event
 * or the motion cell changes, and the callback runs only when the result differs from the stored
 * value.
 */
#include "widgets/common/TickersEnabled.h"

#include <QEvent>
#include <QWidget>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"

namespace nolvex {

TickersEnabled::TickersEnabled(Container& container, QWidget* widget,
                               std::function<void(bool)> changed, Motion motion)
    : QObject(widget),
      container_(container),
      widget_(widget),
      changed_(std::move(changed)),
      motion_(motion) {
  widget_->installEventFilter(this);
  watchWindow();
  container_.listen(motionEnabledProvider, this, [this](const auto&) { refresh(); });
  // Stored directly rather than through refresh(), so construction makes no callback; the owner
  // reads enabled() for the starting value.
  enabled_ = compute();
}

bool TickersEnabled::compute() const {
  // Qt still counts a widget in a minimised window as visible, so that state is tested separately.
  return widget_->isVisible() && !widget_->window()->isMinimized() &&
         (motion_ == Motion::Ignores || container_.read(motionEnabledProvider));
}

void TickersEnabled::watchWindow() {
  QWidget* window = widget_->window();
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_ != widget_) window_->installEventFilter(this);
}

bool TickersEnabled::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
      if (watched == widget_) watchWindow();
      refresh();
      break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      refresh();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void TickersEnabled::refresh() {
  const bool now = compute();
  if (now == enabled_) return;
  // Set before the callback, so that enabled() already gives the new value inside it.
  enabled_ = now;
  if (changed_) changed_(now);
}

}  // namespace nolvex
