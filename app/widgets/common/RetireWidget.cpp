#include "widgets/common/RetireWidget.h"

#include <QWidget>

namespace nolvex {

void retireWidget(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace nolvex
