#include "widgets/palette/PaletteOverlay.h"

#include <QCoreApplication>
#include <algorithm>

#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteShell.h"

namespace nolvex {

PaletteOverlay::PaletteOverlay(Container& container, QWidget* over, QWidget* sheet)
    : ModalLayer(over, PaletteMetrics::kBackdropOpacity),
      shell_(new PaletteShell(container, sheet, this)) {
  setObjectName(QStringLiteral("PaletteOverlay"));
  open(sheet);
}

void PaletteOverlay::refit() {
  // The sheet's parts report their new sizes through queued layout requests: settle them first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  placeCard();
}

QWidget* PaletteOverlay::card() const {
  return shell_;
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
