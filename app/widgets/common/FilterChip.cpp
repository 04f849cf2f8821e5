/*
 * Paints a pill-shaped button whose selection belongs to its owner: a click emits the usual signal
 * but leaves selected_ alone until setSelected changes it and asks for a repaint. The colours are
 * a copy taken at construction and stay the same for the chip's life.
 */
#include "widgets/common/FilterChip.h"

#include <QPainter>

#include "widgets/common/dialog/DialogMetrics.h"

namespace nolvex {
namespace {

constexpr int kPadX = 10;
constexpr int kHeight = 26;

}  // namespace

FilterChip::FilterChip(const QString& label, bool selected, const TarpinColors& colors,
                       QWidget* parent)
    : QAbstractButton(parent), selected_(selected), colors_(colors) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  QFont chipFont = font();
  chipFont.setPixelSize(DialogMetrics::kChipPx);
  setFont(chipFont);
}

void FilterChip::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

QSize FilterChip::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(text()) + 2 * kPadX, kHeight);
}

void FilterChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = QColor::fromRgba(selected_ ? colors_.accent2 : colors_.surface);
  if (selected_) fill.setAlphaF(0.22);
  const QColor edge = QColor::fromRgba(selected_ ? colors_.accent2 : colors_.hairline);
  // Focus takes the edge colour over selection, while the fill still tells whether the chip is
  // selected.
  painter.setPen(QPen(hasFocus() ? QColor::fromRgba(colors_.focus) : edge, 1));
  painter.setBrush(fill);
  // Half the box height makes the ends full half circles: a 26 px chip has a 25 px box and a
  // radius of 12.5.
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setPen(QColor::fromRgba(selected_ ? colors_.text : colors_.textSecondary));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
