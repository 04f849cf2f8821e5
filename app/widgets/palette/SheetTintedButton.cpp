/*
 * Paints a wide rounded button from one colour: the fill at tintAlpha_, the border at borderAlpha_
 * and the label as given. Hover and press change nothing but the fill, and are read while
 * painting. The layout may stretch the width, while the height stays at the one sizeHint() derives
 * from labelFont().
 */
#include "widgets/palette/SheetTintedButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "widgets/common/LiftedText.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {

SheetTintedButton::SheetTintedButton(const QString& label, QRgb color, double tintAlpha,
                                     double borderAlpha, QWidget* parent)
    : QAbstractButton(parent), color_(color), tintAlpha_(tintAlpha), borderAlpha_(borderAlpha) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont SheetTintedButton::labelFont() const {
  QFont bold = font();
  setLiftedPixelSize(bold, PaletteMetrics::kGradeTextPx);
  bold.setWeight(QFont::Bold);
  return bold;
}

QSize SheetTintedButton::sizeHint() const {
  const QFontMetrics metrics(labelFont());
  return QSize(metrics.horizontalAdvance(text()) + 2 * PaletteMetrics::kGradePadY,
               metrics.height() + 2 * PaletteMetrics::kGradePadY);
}

void SheetTintedButton::paintEvent(QPaintEvent*) {
  using namespace PaletteMetrics;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QColor ink = QColor::fromRgba(color_);
  QColor tint = ink;
  // Pressed wins over hovered: a tint of 0.12 becomes 0.18 under the mouse and 0.24 while down.
  // The cap matters for tints above 0.5, whose double would leave the range of an opacity.
  tint.setAlphaF(std::min(1.0, (isDown() ? 2.0 : (underMouse() ? 1.5 : 1.0)) * tintAlpha_));
  QColor edge = ink;
  edge.setAlphaF(borderAlpha_);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(tint);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kGradeRadius,
                          kGradeRadius);
  painter.setFont(labelFont());
  painter.setPen(ink);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
