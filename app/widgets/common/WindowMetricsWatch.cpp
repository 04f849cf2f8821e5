/*
 * Keeps current_ on the preset that fits the window's width and the input kind. Event filters on
 * the widget and its window, together with the input kind listener, lead to refresh, which calls
 * apply_ when the preset differs.
 */
#include "widgets/common/WindowMetricsWatch.h"

#include <QEvent>
#include <QWidget>

#include "core/cells/Container.h"
#include "state/shell/InputMode.h"
#include "theme/UiMetrics.h"

namespace nolvex {

WindowMetricsWatch::WindowMetricsWatch(Container& container, QWidget* widget,
                                       std::function<void(const UiMetrics&)> apply)
    : QObject(widget),
      container_(container),
      widget_(widget),
      apply_(std::move(apply)),
      current_(&UiMetrics::desktop()) {
  widget->installEventFilter(this);
  container_.listen(inputKindProvider, this, [this](InputKind) { refresh(); });
  follow();
  // apply_ is called directly, since refresh would stay silent if the preset were the desktop one
  // that current_ starts with.
  current_ = &UiMetrics::forViewport(usingTouch(container_), window_->width());
  apply_(*current_);
}

bool WindowMetricsWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_ &&
      (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
    follow();
    refresh();
  } else if (watched == window_ && event->type() == QEvent::Resize) {
    refresh();
  }
  return QObject::eventFilter(watched, event);
}

// The widget may move into another window: the preset follows that one.
void WindowMetricsWatch::follow() {
  QWidget* window = widget_->window();
  if (window == window_) return;
  // When the widget is its own window, the filter must stay on it: it also reports the widget's
  // parent changes.
  if (window_ && window_ != widget_) window_->removeEventFilter(this);
  window_ = window;
  if (window_ != widget_) window_->installEventFilter(this);
}

void WindowMetricsWatch::refresh() {
  const UiMetrics& next = UiMetrics::forViewport(usingTouch(container_), window_->width());
  // Presets are compared by address, so resizing within one preset calls nothing.
  if (&next == current_) return;
  current_ = &next;
  apply_(next);
}

}  // namespace nolvex
