#include "widgets/common/ScrollingPageWheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace nolvex {

namespace {

// A control whose value a wheel turn changes.
bool turnsWithTheWheel(const QWidget* widget) {
  if (qobject_cast<const QScrollBar*>(widget)) return false;
  return qobject_cast<const QAbstractSlider*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// The scrolling page the widget lies on, if any.
QAbstractScrollArea* pageAround(QWidget* widget) {
  for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(up);
    if (area && area->viewport()->isAncestorOf(widget)) return area;
  }
  return nullptr;
}

}  // namespace

ScrollingPageWheel::ScrollingPageWheel(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

bool ScrollingPageWheel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel) return false;
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control || !turnsWithTheWheel(control)) return false;
  if (event->type() == QEvent::Polish) {
    // Spin and combo boxes would take the keyboard from a passing wheel, and the wheel with it.
    if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
    return false;
  }
  if (control->hasFocus()) return false;
  QAbstractScrollArea* page = pageAround(control);
  if (!page) return false;
  QCoreApplication::sendEvent(page->viewport(), event);
  return true;
}

}  // namespace nolvex
