/*
 * Paints a flat button as one glyph and an optional label in a single ink, and sizes it from the
 * same constants the painting uses. The constructor fixes the font and size policy, so the hint
 * and the drawn text measure alike.
 */
#include "widgets/inspector/CollectionSmallAction.h"

#include <QPainter>

#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/CollectionStyle.h"

namespace nolvex {

namespace {

constexpr double kSmallActionDisabledAlpha = 0.4;

}  // namespace

CollectionSmallAction::CollectionSmallAction(const QString& icon, const QString& label, QRgb color,
                                             QWidget* parent)
    : QPushButton(label, parent), icon_(icon), color_(color) {
  registerBundledFonts();
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  // Makes Qt repaint on enter and leave, which the tint in paintEvent relies on.
  setAttribute(Qt::WA_Hover);
  QFont labelFont = font();
  labelFont.setPixelSize(CollectionStyle::kActionTextPx);
  labelFont.setWeight(QFont::DemiBold);
  setFont(labelFont);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// An icon alone asks for 6 * 2 + 15 = 27 px; a 40 px label adds its gap and makes it 71.
QSize CollectionSmallAction::sizeHint() const {
  int width = CollectionStyle::kActionPaddingH * 2 + CollectionStyle::kActionIconPx;
  if (!text().isEmpty()) {
    width += CollectionStyle::kActionIconGap + QFontMetrics(font()).horizontalAdvance(text());
  }
  return {width, CollectionStyle::kActionHeight};
}

void CollectionSmallAction::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = isEnabled() ? QColor::fromRgba(color_)
                                 : withAlphaF(color_, kSmallActionDisabledAlpha);
  if (isEnabled() && (underMouse() || isDown() || hasFocus())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlphaF(color_, CollectionStyle::kActionHoverAlpha));
    painter.drawRoundedRect(QRectF(rect()), CollectionStyle::kActionRadius,
                            CollectionStyle::kActionRadius);
  }
  const int iconPx = CollectionStyle::kActionIconPx;
  // Without a label the glyph is centred in the actual width, so a caller may fix another one: at
  // 24 px it starts at 4.5. With a label it starts at the padding, and the text follows at 6 + 15
  // + 4 = 25.
  const QRectF iconBox(text().isEmpty() ? (width() - iconPx) / 2.0 : CollectionStyle::kActionPaddingH,
                       (height() - iconPx) / 2.0, iconPx, iconPx);
  ThemedIcon::paintGlyph(painter, iconBox, icon_, iconPx, ink);
  if (text().isEmpty()) return;
  painter.setPen(ink);
  painter.setFont(font());
  const int textLeft = static_cast<int>(iconBox.right()) + CollectionStyle::kActionIconGap;
  painter.drawText(QRect(textLeft, 0, width() - textLeft, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace nolvex
