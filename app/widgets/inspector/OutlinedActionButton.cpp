/*
 * Draws a framed button with its icon and label centred together as one group. The constructor
 * fixes the height and font, and both the size hint and the painting measure the label with that
 * font, so they agree. Colours are read from the theme at each paint.
 */
#include "widgets/inspector/OutlinedActionButton.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

OutlinedActionButton::OutlinedActionButton(Container& container, QString glyph,
                                           const QString& label, std::function<void()> action,
                                           QWidget* parent)
    : QAbstractButton(parent), container_(container), glyph_(std::move(glyph)) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(SmallSectionStyle::kOutlinedButtonHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont labelFont = font();
  labelFont.setPixelSize(SmallSectionStyle::kOutlinedButtonTextPx);
  labelFont.setWeight(QFont::Medium);
  setFont(labelFont);
  // The action lives in the connection as long as the button does; an empty one makes a click do
  // nothing.
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

QSize OutlinedActionButton::sizeHint() const {
  const int content = SmallSectionStyle::kOutlinedButtonIconPx +
                      SmallSectionStyle::kOutlinedButtonGap +
                      QFontMetrics(font()).horizontalAdvance(text());
  // Adds half the height as room on each side: for a height of 32, 2 * 32 / 2 adds 32 in total.
  return {content + 2 * SmallSectionStyle::kOutlinedButtonHeight / 2,
          SmallSectionStyle::kOutlinedButtonHeight};
}

void OutlinedActionButton::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side puts the one pixel frame on pixel centres, so it is crisp and not
  // cut off at the edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QColor::fromRgba(underMouse() || hasFocus() ? colors.textMuted : colors.border));
  painter.setBrush(underMouse() ? QColor::fromRgba(colors.focus) : QColor(Qt::transparent));
  painter.drawRoundedRect(box, SmallSectionStyle::kOutlinedButtonRadius,
                          SmallSectionStyle::kOutlinedButtonRadius);
  const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
  const double content =
      SmallSectionStyle::kOutlinedButtonIconPx + SmallSectionStyle::kOutlinedButtonGap + textWidth;
  // In a 300 pixel button, 120 pixels of content start at 90. The label is not elided, so content
  // wider than the button gives a negative left and is cut at both ends.
  const double left = (width() - content) / 2;
  const QColor ink = QColor::fromRgba(colors.textSecondary);
  ThemedIcon::paintGlyph(painter,
                         QRectF(left, 0, SmallSectionStyle::kOutlinedButtonIconPx, height()),
                         glyph_, SmallSectionStyle::kOutlinedButtonIconPx, ink);
  painter.setPen(ink);
  painter.setFont(font());
  painter.drawText(QRectF(left + SmallSectionStyle::kOutlinedButtonIconPx +
                              SmallSectionStyle::kOutlinedButtonGap,
                          0, textWidth + 1, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace nolvex
