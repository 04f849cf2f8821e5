/*
 * Draws a pill button by hand from one colour, which serves the border, the hover and press wash
 * and the text at different opacities. sizeHint() and paintEvent() both take their font from
 * labelFont(), so the measured width fits the text that is painted, and the fixed size policy
 * holds the button to that hint in a layout.
 */
#include "widgets/palette/SheetMiniButton.h"

#include <QFontMetrics>
#include <QPainter>

#include "widgets/common/LiftedText.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

SheetMiniButton::SheetMiniButton(const QString& label, QRgb color, QWidget* parent)
    : QAbstractButton(parent), color_(color) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont SheetMiniButton::labelFont() const {
  QFont small = font();
  setLiftedPixelSize(small, PaletteMetrics::kMiniButtonTextPx);
  small.setWeight(QFont::DemiBold);
  return small;
}

QSize SheetMiniButton::sizeHint() const {
  const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(text());
  return QSize(textWidth + 2 * PaletteMetrics::kMiniButtonPadX, PaletteMetrics::kMiniButtonHeight);
}

void SheetMiniButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QColor ink = QColor::fromRgba(color_);
  QColor edge = ink;
  edge.setAlphaF(PaletteMetrics::kMiniButtonBorderAlpha * ink.alphaF());
  // The 1 px pen is centred on the path, so the half-pixel inset keeps the whole stroke inside the
  // widget.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (underMouse() || isDown()) {
    QColor wash = ink;
    wash.setAlphaF(isDown() ? 0.18 : 0.10);
    painter.setBrush(wash);
  } else {
    painter.setBrush(Qt::NoBrush);
  }
  painter.setPen(QPen(edge, 1));
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setFont(labelFont());
  painter.setPen(ink);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
