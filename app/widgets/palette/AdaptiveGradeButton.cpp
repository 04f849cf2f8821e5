/*
 * Paints a flat button from a single colour, used at different strengths for the fill, the border
 * and the label. Size and painting share labelFont, so the measured text is the text drawn.
 */
#include "widgets/palette/AdaptiveGradeButton.h"

#include <QFontMetrics>
#include <QPainter>

#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

AdaptiveGradeButton::AdaptiveGradeButton(const QString& label, QRgb color, QWidget* parent)
    : QAbstractButton(parent), color_(color) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  // Clicking does not take keyboard focus from the widget that has it.
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont AdaptiveGradeButton::labelFont() const {
  QFont bold = font();
  bold.setPixelSize(PaletteMetrics::kGradeTextPx);
  bold.setWeight(QFont::Bold);
  return bold;
}

QSize AdaptiveGradeButton::sizeHint() const {
  const QFontMetrics metrics(labelFont());
  return QSize(metrics.horizontalAdvance(text()) + 2 * PaletteMetrics::kGradePadY,
               metrics.height() + 2 * PaletteMetrics::kGradePadY);
}

void AdaptiveGradeButton::paintEvent(QPaintEvent*) {
  using namespace PaletteMetrics;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QColor ink = QColor::fromRgba(color_);
  QColor tint = ink;
  // Pressed is tested first because a pressed button is usually under the mouse too. A 12 % tint
  // becomes 18 % on hover and 24 % when pressed.
  tint.setAlphaF(isDown() ? 2 * kGradeTintAlpha : (underMouse() ? 1.5 : 1.0) * kGradeTintAlpha);
  QColor edge = ink;
  edge.setAlphaF(kGradeBorderAlpha);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(tint);
  // The half-pixel inset centres the 1 pixel border on whole pixels, keeping it sharp and inside
  // the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kGradeRadius,
                          kGradeRadius);
  painter.setFont(labelFont());
  painter.setPen(ink);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
