/*
 * Paints a button as a tinted rounded box with an icon and a shortened label, deriving border,
 * fill and ink from the single colour given to setColor.
 */
#include "widgets/timeline/gaps/GapCandidateChip.h"

#include <QFontMetrics>
#include <QPainter>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {
namespace {

constexpr double kRadius = 6;
constexpr double kInsetX = 8;
constexpr double kIconSize = 13;
constexpr double kIconGap = 5;
constexpr int kTextSize = 12;
constexpr double kFillAlpha = 0.12;
constexpr double kBorderAlpha = 0.55;

}  // namespace

GapCandidateChip::GapCandidateChip(const QString& label, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent) {
  setText(label);
  setToolTip(toolTip);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches the chip, but a click does not move the keyboard focus to it.
  setFocusPolicy(Qt::TabFocus);
}

void GapCandidateChip::setColor(QRgb color) {
  color_ = color;
  update();
}

void GapCandidateChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(withAlphaF(color_, kBorderAlpha), 1));
  painter.setBrush(withAlphaF(color_, kFillAlpha));
  // Half a pixel inwards, because the 1 px pen is centred on the path: a 100 px wide chip is
  // outlined from 0.5 to 99.5, which fills the edge pixels exactly.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  const QColor ink = QColor::fromRgba(color_);
  drawIconGlyph(painter, QStringLiteral("add_circle_outline"),
                QPointF(kInsetX, (height() - kIconSize) / 2), kIconSize, ink);
  QFont font = painter.font();
  setLiftedPixelSize(font, kTextSize);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(ink);
  const double textLeft = kInsetX + kIconSize + kIconGap;
  // Text starts at 8 + 13 + 5 = 26 and keeps 8 free on the right: 100 px leaves 66, and at 34 px
  // or less only the icon is drawn.
  const int textWidth = static_cast<int>(width() - textLeft - kInsetX);
  if (textWidth <= 0) return;
  painter.drawText(QRectF(textLeft, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(text(), Qt::ElideRight, textWidth));
}

}  // namespace nolvex
