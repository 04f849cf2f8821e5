/*
 * Frames a sheet by painting the card behind it and masking the sheet to the card's inner shape.
 * The layout's one-pixel margin, the painted border and the mask in resizeEvent() depend on each
 * other, so a change to one needs the others changed too. The colours are copied at construction
 * and used for each later paint.
 */
#include "widgets/palette/PaletteShell.h"

#include <QBitmap>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

PaletteShell::PaletteShell(Container& container, QWidget* sheet, QWidget* parent)
    : QWidget(parent), sheet_(sheet), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("PaletteShell"));
  auto* layout = new QVBoxLayout(this);
  // Leaves the outermost pixel free for the border, which the sheet would otherwise cover.
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  // The layout makes the sheet a child of the shell, which then owns it.
  layout->addWidget(sheet);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(QColor(0, 0, 0, qRound(255 * PaletteMetrics::kShadowOpacity)));
  shadow->setOffset(0, PaletteMetrics::kShadowOffsetY);
  shadow->setBlurRadius(PaletteMetrics::kShadowBlur);
  setGraphicsEffect(shadow);
  // Thin, quiet scroll bars inside every sheet.
  setStyleSheet(QStringLiteral("QScrollBar:vertical { background: transparent; width: 6px; "
                               "margin: 4px 2px 4px 0; } "
                               "QScrollBar::handle:vertical { background: %1; border-radius: 2px; "
                               "min-height: 24px; } "
                               "QScrollBar::add-line, QScrollBar::sub-line { height: 0; } "
                               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                    .arg(QColor::fromRgba(colors_.border).name(QColor::HexArgb)));
}

void PaletteShell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in, the one-pixel pen fills exactly the edge pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(QColor::fromRgba(colors_.border), 1));
  painter.setBrush(QColor::fromRgba(colors_.raised));
  painter.drawRoundedRect(box, PaletteMetrics::kCardRadius, PaletteMetrics::kCardRadius);
}

void PaletteShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The sheet's own backgrounds (footer, highlighted rows) stay inside the rounded card.
  QPainterPath path;
  // The mask is in the sheet's own coordinates: a shell 400 wide gives a sheet of 398, and a
  // radius one smaller keeps its corners parallel to the border.
  path.addRoundedRect(QRectF(0, 0, width() - 2, height() - 2), PaletteMetrics::kCardRadius - 1,
                      PaletteMetrics::kCardRadius - 1);
  sheet_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace nolvex
