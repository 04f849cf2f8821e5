#include "widgets/common/ModalLayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/common/ReadingOrder.h"

namespace nolvex {

ModalLayer::ModalLayer(QWidget* over, double backdropOpacity)
    : QWidget(over->window()), backdropOpacity_(backdropOpacity) {}

void ModalLayer::open(QWidget* focus) {
  returnFocus_ = QApplication::focusWidget();
  parentWidget()->installEventFilter(this);
  setGeometry(parentWidget()->rect());
  placeCard();
  raise();
  show();
  focus->setFocus();
}

void ModalLayer::dismiss() {
  if (closing_) return;
  closing_ = true;
  // Hidden with the keyboard, the layer would hand it to whatever follows it in the window's
  // focus chain: it goes back to where it was, when that is still there to take it, and is let
  // go of otherwise (the screen's owner takes it then).
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
    if (returnFocus_ && returnFocus_->window() == window() && returnFocus_->isVisible() &&
        returnFocus_->isEnabled()) {
      returnFocus_->setFocus(Qt::OtherFocusReason);
    } else {
      focus->clearFocus();
    }
  }
  hide();
  emit finished();
  deleteLater();
}

void ModalLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * backdropOpacity_)));
}

void ModalLayer::mousePressEvent(QMouseEvent* event) {
  if (!card()->geometry().contains(event->position().toPoint())) dismiss();
}

void ModalLayer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool ModalLayer::focusNextPrevChild(bool next) {
  moveFocusAlong(tabStopsInReadingOrder(*this), next);
  return true;
}

bool ModalLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    placeCard();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
