#pragma once
// Test helper: a left click at a point of a shown widget, delivered to the deepest child there
// as the window system would.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace nolvex::testing {

inline void clickAt(QWidget* top, QPoint at) {
  QWidget* target = top->childAt(at);
  if (!target) target = top;
  const QPointF local = target->mapFrom(top, at);
  const QPointF global = top->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace nolvex::testing
