/*
 * Paints a fixed-size glyph button whose look follows the pointer: the enter and leave handlers
 * flip a hover flag, and the next paint reads it together with the pressed state and the stored
 * colours.
 */
#include "widgets/month/MonthNavButton.h"

#include <QPainter>

#include "theme/ColorMath.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

namespace {

constexpr double kIconSize = 20;

}  // namespace

MonthNavButton::MonthNavButton(const QString& iconGlyph, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), iconGlyph_(iconGlyph), colors_(TarpinColors::darkDefault()) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  // A click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kSide, kSide);
}

void MonthNavButton::setColors(const TarpinColors& colors) {
  colors_ = colors;
  update();
}

void MonthNavButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(colors_.raised, isDown() ? 1.0 : 0.8));
    // The one-pixel inset keeps the smoothed edge of the circle within the widget, which would
    // otherwise cut it off.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  const double offset = (kSide - kIconSize) / 2;
  drawIconGlyph(painter, iconGlyph_, QPointF(offset, offset), kIconSize,
                QColor::fromRgba(hovered_ ? colors_.text : colors_.textSecondary));
}

void MonthNavButton::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void MonthNavButton::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace nolvex
