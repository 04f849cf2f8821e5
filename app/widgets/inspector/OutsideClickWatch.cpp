/*
 * Watches mouse presses across the application and reports, without consuming it, one that lands
 * outside the focused field and its ignored controls.
 */
#include "widgets/inspector/OutsideClickWatch.h"

#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QWidget>

namespace nolvex {

OutsideClickWatch::OutsideClickWatch(QWidget* field, std::function<void()> onOutside)
    : QObject(field), field_(field), onOutside_(std::move(onOutside)) {
  qApp->installEventFilter(this);
}

OutsideClickWatch::~OutsideClickWatch() {
  qApp->removeEventFilter(this);
}

bool OutsideClickWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return false;
  auto* target = qobject_cast<QWidget*>(watched);
  // Presses also reach objects that are not widgets; leaving before the stamp is stored keeps such
  // a delivery from hiding the widget's own.
  if (!target || !field_->hasFocus()) return false;
  const quint64 stamp = static_cast<QInputEvent*>(event)->timestamp();
  if (lastPress_ && *lastPress_ == stamp) return false;
  // Stored before the inside checks, so a press on an ignored control stays ignored when its copy
  // reaches a parent.
  lastPress_ = stamp;
  if (target == field_ || field_->isAncestorOf(target)) return false;
  for (const QPointer<QWidget>& control : ignored_) {
    if (control && (target == control || control->isAncestorOf(target))) return false;
  }
  if (onOutside_) onOutside_();
  return false;
}

}  // namespace nolvex
