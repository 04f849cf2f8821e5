/*
 * Paints a compact button by hand: a rounded box, then a glyph, then the label, in one colour at
 * different strengths. sizeHint() and paintEvent() lay out from the same constants and the
 * widget's font, so a change to one must be matched in the other.
 */
#include "widgets/common/ActionChip.h"

#include <QPainter>

#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"

namespace nolvex {
namespace {

constexpr int kHeight = 26;
constexpr int kPadding = 9;
constexpr int kIconSize = 14;
constexpr int kIconGap = 5;
constexpr double kRadius = 8;
constexpr double kLabelPoints = 11.5;

}  // namespace

ActionChip::ActionChip(const QString& label, const QString& iconGlyph, QRgb color, bool highlighted,
                       QWidget* parent)
    : QAbstractButton(parent), iconGlyph_(iconGlyph), color_(color), highlighted_(highlighted) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  QFont labelFont = font();
  labelFont.setPointSizeF(kLabelPoints);
  labelFont.setWeight(QFont::DemiBold);
  // Set on the widget itself, so that sizeHint() measures with the font that paintEvent() draws
  // with.
  setFont(labelFont);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ActionChip::setColor(QRgb color) {
  color_ = color;
  update();
}

QFont ActionChip::iconFont() const {
  QFont icons(kIconFontFamily);
  icons.setPixelSize(kIconSize);
  return icons;
}

QSize ActionChip::sizeHint() const {
  const int labelWidth = QFontMetrics(font()).horizontalAdvance(text());
  // 9 + 14 + 5 + 9 = 37 pixels around the label, so a label 40 pixels wide gives a chip of 77 by
  // 26.
  return {kPadding + kIconSize + kIconGap + labelWidth + kPadding, kHeight};
}

void ActionChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, so the 1 pixel outline falls inside the widget instead of being
  // cut at its edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withAlphaF(color_, highlighted_ ? 0.5 : 0.28), 1));
  painter.setBrush(highlighted_ ? withAlphaF(color_, 0.16) : QColor(Qt::transparent));
  painter.drawRoundedRect(box, kRadius, kRadius);
  painter.setPen(QColor::fromRgba(color_));
  painter.setFont(iconFont());
  painter.drawText(QRect(kPadding, 0, kIconSize, height()), Qt::AlignCenter, iconGlyph_);
  painter.setFont(font());
  painter.drawText(QRect(kPadding + kIconSize + kIconGap, 0, width(), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace nolvex
