#include "widgets/common/RetireWidget.h"

#include <QApplication>
#include <QWidget>

namespace nolvex {

void retireWidget(QWidget* widget) {
  if (!widget) return;
  // Hidden with the keyboard, it would hand it to whatever follows it in the window's focus
  // chain; let go of, it goes back to the screen's owner.
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == widget || widget->isAncestorOf(focus))) focus->clearFocus();
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace nolvex
