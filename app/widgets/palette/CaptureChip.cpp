/*
 * Draws a small rounded chip with an icon, a value and, for an assumed value, a trailing
 * "assumed". sizeHint() and paintEvent() walk the same paddings, gaps and fonts, so a change to
 * one must be made in the other or the text is clipped or off balance. setValue() is the single
 * place where the text and the assumed state change.
 */
#include "widgets/palette/CaptureChip.h"

#include <QPainter>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {
namespace {

constexpr double kIconPx = 12;
constexpr int kTextPx = 12;
constexpr int kAssumedPx = 10;
constexpr double kPadX = 8;
constexpr double kGap = 5;
constexpr int kHeight = 26;
constexpr double kRadius = 8;
const QString kAssumed = QStringLiteral("assumed");

}  // namespace

CaptureChip::CaptureChip(const QString& icon, const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), icon_(icon), colors_(colors) {
  setObjectName(QStringLiteral("CaptureChip"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CaptureChip::setValue(const QString& text, bool assumed) {
  text_ = text;
  assumed_ = assumed;
  // The width depends on the text and on the assumed flag, so the layout has to ask for the size
  // again; update() repaints even when the size stays the same.
  updateGeometry();
  update();
}

QFont CaptureChip::textFont() const {
  QFont font = this->font();
  setLiftedPixelSize(font, kTextPx);
  font.setWeight(QFont::DemiBold);
  return font;
}

QFont CaptureChip::assumedFont() const {
  QFont font = this->font();
  setLiftedPixelSize(font, kAssumedPx);
  return font;
}

QSize CaptureChip::sizeHint() const {
  // A value 40 px wide gives 8 + 12 + 5 + 40 + 8 = 73; an "assumed" 45 px wide adds 5 + 45, making
  // 123.
  double width =
      kPadX + kIconPx + kGap + QFontMetricsF(textFont()).horizontalAdvance(text_) + kPadX;
  if (assumed_) width += kGap + QFontMetricsF(assumedFont()).horizontalAdvance(kAssumed);
  // Rounded up, since cutting off the fraction could clip the last glyph.
  return QSize(static_cast<int>(std::ceil(width)), kHeight);
}

void CaptureChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRgb ink = assumed_ ? colors_.textMuted : colors_.accent2;
  painter.setPen(QPen(withAlphaF(ink, assumed_ ? 0.22 : 0.42), 1));
  painter.setBrush(withAlphaF(ink, assumed_ ? 0.08 : 0.14));
  // Inset by half the pen's width, so the 1 px outline falls within the widget instead of being
  // half cut off at its edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

  double x = kPadX;
  ThemedIcon::paintGlyph(painter, QRectF(x, 0, kIconPx, height()), icon_, kIconPx,
                         QColor::fromRgba(ink));
  x += kIconPx + kGap;
  painter.setFont(textFont());
  painter.setPen(QColor::fromRgba(ink));
  const double textWidth = QFontMetricsF(textFont()).horizontalAdvance(text_);
  // The extra pixel keeps rounding from clipping the text; it is not added to x below, so the
  // positions still agree with sizeHint().
  painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
  if (!assumed_) return;
  // For the 40 px value x is now 25 + 40 + 5 = 70, which leaves 53 of the 123 px: 45 for the word
  // and 8 for the right padding.
  x += textWidth + kGap;
  painter.setFont(assumedFont());
  painter.setPen(QColor::fromRgba(colors_.textMuted));
  painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, kAssumed);
}

}  // namespace nolvex
