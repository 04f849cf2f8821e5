/*
 * Paints a small glyph button by hand from the glyph, tone, highlight and badge count it stores.
 * Each setter stores its value and asks for a repaint, and paintEvent draws the fill, the glyph
 * and the badge in that order. Clicks and the pressed state come from QAbstractButton.
 */
#include "widgets/hero/HeroIconButton.h"

#include <QPainter>

#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

HeroIconButton::HeroIconButton(QString icon, const QString& tooltip, QRgb tone, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), tone_(tone) {
  setToolTip(tooltip);
  Tooltips::setWait(this, HeroStyle::kSmallButtonTooltipMs);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(sizeHint());
}

void HeroIconButton::setIcon(const QString& icon) {
  if (icon == icon_) return;
  icon_ = icon;
  update();
}

void HeroIconButton::setTone(QRgb tone) {
  tone_ = tone;
  update();
}

void HeroIconButton::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  update();
}

void HeroIconButton::setBadge(int count) {
  if (count == badge_) return;
  badge_ = count;
  update();
}

// Padding counts on both sides, and the sum is cut to whole pixels before 2 are added: a glyph of
// 14 with a pad of 4 would give 24.
QSize HeroIconButton::sizeHint() const {
  const int side = static_cast<int>(HeroStyle::kSmallButtonIconSize + 2 * HeroStyle::kSmallButtonPad) + 2;
  return {side, side};
}

void HeroIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  // A press brings the fill only; the glyph reaches full opacity through the highlight alone.
  if (highlighted_ || isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(heroAlpha(tone_, HeroStyle::kSmallButtonFillOpacity));
    painter.drawRoundedRect(box, 6, 6);
  }
  const double opacity = highlighted_ ? 1.0 : HeroStyle::kSmallButtonIconOpacity;
  ThemedIcon::paintGlyph(painter, box, icon_, HeroStyle::kSmallButtonIconSize,
                         heroAlpha(tone_, opacity));
  if (badge_ <= 0) return;
  QFont font;
  font.setPixelSize(8);
  font.setBold(true);
  painter.setFont(font);
  // Flush with the top right corner: in a 24 px box the dot spans x 14 to 24.
  const QRectF dot(box.right() - 10, box.top(), 10, 10);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(HeroStyle::kBadgeColor));
  painter.drawEllipse(dot);
  painter.setPen(Qt::black);
  painter.drawText(dot, Qt::AlignCenter, QString::number(badge_));
}

}  // namespace nolvex
