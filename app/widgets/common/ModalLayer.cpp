#include "widgets/common/ModalLayer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace nolvex {

ModalLayer::ModalLayer(QWidget* over, double backdropOpacity)
    : QWidget(over->window()), backdropOpacity_(backdropOpacity) {}

void ModalLayer::open(QWidget* focus) {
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

bool ModalLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    placeCard();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
