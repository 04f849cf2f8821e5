/*
 * Builds a press and a release by hand and sends both synchronously, so the widget's handlers have
 * run when tap returns.
 */
#include "ViewInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace nolvex::testing {

void tap(QWidget* widget, QPoint at) {
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // No button is held any more, as the left one has just gone up.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

}  // namespace nolvex::testing
