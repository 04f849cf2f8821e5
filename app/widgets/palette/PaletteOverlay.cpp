#include "widgets/palette/PaletteOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteShell.h"

namespace nolvex {

PaletteOverlay::PaletteOverlay(Container& container, QWidget* over, QWidget* sheet)
    : QWidget(over->window()), shell_(new PaletteShell(container, sheet, this)) {
  setObjectName(QStringLiteral("PaletteOverlay"));
  parentWidget()->installEventFilter(this);
  setGeometry(parentWidget()->rect());
  placeCard();
  raise();
  show();
  sheet->setFocus();
}

void PaletteOverlay::dismiss() {
  if (closing_) return;
  closing_ = true;
  hide();
  emit finished();
  deleteLater();
}

void PaletteOverlay::placeCard() {
  // A sheet with a list asks for the full card; a short sheet keeps its own height.
  const QSize card(
      std::min(PaletteMetrics::kCardMaxWidth, width()),
      std::min({PaletteMetrics::kCardMaxHeight, height(), shell_->sizeHint().height()}));
  const int x = (width() - card.width()) / 2;
  // Alignment a places the card's top at (1 + a) / 2 of the free height.
  const int y =
      static_cast<int>((height() - card.height()) * (1 + PaletteMetrics::kCardAlignY) / 2);
  shell_->setGeometry(QRect(QPoint(x, y), card));
}

void PaletteOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * PaletteMetrics::kBackdropOpacity)));
}

void PaletteOverlay::mousePressEvent(QMouseEvent* event) {
  if (!shell_->geometry().contains(event->position().toPoint())) dismiss();
}

void PaletteOverlay::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool PaletteOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    placeCard();
  }
  return QWidget::eventFilter(watched, event);
}

PaletteOverlay* showPalette(Container& container, QWidget* over, QWidget* sheet) {
  return new PaletteOverlay(container, over, sheet);
}

PaletteOverlay* openOverlayOf(const QWidget* widget) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* overlay = qobject_cast<PaletteOverlay*>(w)) {
      return overlay->isClosing() ? nullptr : overlay;
    }
  }
  return nullptr;
}

}  // namespace nolvex
