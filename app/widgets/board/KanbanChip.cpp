/*
 * A button that paints itself as a rounded label, with its fill, border and text colour picked by
 * whether it was built as the chosen one. That choice is fixed in the constructor, so a change of
 * choice calls for a new chip, while the colours can be swapped at any time and just repaint.
 */
#include "widgets/board/KanbanChip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "widgets/board/KanbanStyle.h"

namespace nolvex {

namespace {

// Scales the alpha the colour already has instead of replacing it: a colour at alpha 0.5 with
// opacity 0.18 ends at 0.09.
QColor kanbanChipAlpha(QRgb rgb, double opacity) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

}  // namespace

KanbanChip::KanbanChip(const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent), chosen_(selected), colors_(TarpinColors::darkDefault()) {
  setText(label);
  setAccessibleName(label);
  // The font depends on the choice and sizeHint measures with it, so a chosen chip in bold can be
  // wider than the same label unchosen.
  setFont(KanbanStyle::chipFont(selected));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void KanbanChip::setColors(const TarpinColors& colors) {
  colors_ = colors;
  update();
}

QSize KanbanChip::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2 * KanbanStyle::kChipPadX,
          static_cast<int>(std::ceil(metrics.height())) + 2 * KanbanStyle::kChipPadY};
}

void KanbanChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen 1 wide is centred on its path, so half a pixel of inset keeps the border inside the
  // widget and on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = chosen_ ? kanbanChipAlpha(colors_.accent, KanbanStyle::kChipFillOpacity)
                        : QColor(Qt::transparent);
  // While held down, a chosen chip's fill rises from 0.18 to 0.28 and an unchosen one's from
  // nothing to 0.1.
  if (isDown()) {
    // The press shows as a light accent wash over the chip.
    fill = kanbanChipAlpha(colors_.accent, (chosen_ ? KanbanStyle::kChipFillOpacity : 0) +
                                               KanbanStyle::kChipPressOpacity);
  }
  painter.setBrush(fill);
  painter.setPen(QPen(chosen_ ? kanbanChipAlpha(colors_.accent, KanbanStyle::kChipBorderOpacity)
                              : QColor::fromRgba(colors_.border),
                      1));
  painter.drawRoundedRect(box, KanbanStyle::kChipRadius, KanbanStyle::kChipRadius);
  painter.setFont(font());
  painter.setPen(QColor::fromRgba(chosen_ ? colors_.accent : colors_.textSecondary));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
