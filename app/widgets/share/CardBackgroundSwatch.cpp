/*
 * A square button that paints itself: a rounded box first, then a small vector icon chosen by the
 * swatch value. Selection lives in its own flag, apart from the button's checked state, and a
 * click does not change it here, so the owner has to call setSelected when the choice moves. Theme
 * colours are read at paint time, and the listener set up in the constructor only has to ask for a
 * repaint.
 */
#include "widgets/share/CardBackgroundSwatch.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/share/ShareCardStyle.h"

namespace nolvex {

namespace {

// Each icon drawn in a 15 × 15 box at the origin with the given colour.
void paintSwatchIcon(QPainter& painter, CardSwatch swatch, const QColor& color) {
  const double s = ShareCardStyle::kSwatchIcon;
  QPen pen(color, 1.4);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  // An outline without fill is the starting state; the cases that draw filled shapes replace the
  // pen or the brush themselves.
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  switch (swatch) {
    case CardSwatch::luxe: {
      QPainterPath diamond;
      diamond.moveTo(s * 0.5, s * 0.1);
      diamond.lineTo(s * 0.9, s * 0.45);
      diamond.lineTo(s * 0.5, s * 0.9);
      diamond.lineTo(s * 0.1, s * 0.45);
      diamond.closeSubpath();
      painter.drawPath(diamond);
      painter.drawLine(QPointF(s * 0.1, s * 0.45), QPointF(s * 0.9, s * 0.45));
      break;
    }
    case CardSwatch::gradient: {
      QLinearGradient fade(0, 0, s, s);
      fade.setColorAt(0, color);
      QColor clear = color;
      clear.setAlphaF(0.1f);
      fade.setColorAt(1, clear);
      painter.setBrush(fade);
      painter.drawRoundedRect(QRectF(1.5, 1.5, s - 3, s - 3), 3, 3);
      break;
    }
    case CardSwatch::pattern:
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      // These corners are fixed numbers and do not follow the icon side. In a 15 box the squares
      // span 1.5 to 6.5 and 8.5 to 13.5, leaving a gap of 2 and equal margins of 1.5.
      for (const QPointF at : {QPointF(1.5, 1.5), QPointF(8.5, 1.5), QPointF(1.5, 8.5),
                               QPointF(8.5, 8.5)}) {
        painter.drawRoundedRect(QRectF(at, QSizeF(5, 5)), 1, 1);
      }
      break;
    case CardSwatch::glass: {
      QRadialGradient soft(QPointF(s / 2, s / 2), s / 2);
      soft.setColorAt(0, color);
      QColor clear = color;
      clear.setAlphaF(0);
      soft.setColorAt(1, clear);
      painter.setPen(Qt::NoPen);
      painter.setBrush(soft);
      painter.drawEllipse(QRectF(0, 0, s, s));
      break;
    }
    case CardSwatch::japan: {
      // The ring is stroked while the pen is still set; only then is the pen dropped and the right
      // half of the disc, from x = 7.5 on, filled.
      QPainterPath moon;
      moon.addEllipse(QRectF(1.5, 1.5, s - 3, s - 3));
      QPainterPath half;
      half.addRect(QRectF(s / 2, 0, s / 2, s));
      painter.drawEllipse(QRectF(1.5, 1.5, s - 3, s - 3));
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawPath(moon.intersected(half));
      break;
    }
    case CardSwatch::photo: {
      painter.drawRoundedRect(QRectF(1.5, 2.5, s - 3, s - 5), 2, 2);
      QPainterPath hills;
      hills.moveTo(3, s - 4);
      hills.lineTo(6.5, 7.5);
      hills.lineTo(9, 10.5);
      hills.lineTo(10.5, 9);
      hills.lineTo(s - 3, s - 4);
      painter.drawPath(hills);
      break;
    }
    case CardSwatch::transparent:
      // The painter holds its own copy of the pen, so the dashed one has to be set again.
      pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      painter.drawRect(QRectF(2, 2, s - 4, s - 4));
      break;
  }
}

}  // namespace

CardBackgroundSwatch::CardBackgroundSwatch(Container& container, CardSwatch swatch,
                                           QWidget* parent)
    : QAbstractButton(parent), container_(container), swatch_(swatch) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void CardBackgroundSwatch::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

QSize CardBackgroundSwatch::sizeHint() const {
  return {ShareCardStyle::kSwatchSide, ShareCardStyle::kSwatchSide};
}

void CardBackgroundSwatch::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = QColor::fromRgba(colors.accent);
  // A 1 px pen is centred on its path, so the half-pixel inset puts the stroke on whole pixels: a
  // 30 px box runs from 0.5 to 29.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(selected_ ? accent : QColor::fromRgba(colors.border), 1));
  painter.setBrush(selected_ ? withAlphaF(colors.accent, ShareCardStyle::kSelectedFillAlpha)
                             : QColor(Qt::transparent));
  painter.drawRoundedRect(box, ShareCardStyle::kSwatchRadius, ShareCardStyle::kSwatchRadius);
  // Dividing by 2.0 keeps the fraction: (30 − 15) / 2.0 = 7.5 on each side.
  const double inset = (ShareCardStyle::kSwatchSide - ShareCardStyle::kSwatchIcon) / 2.0;
  painter.translate(inset, inset);
  paintSwatchIcon(painter, swatch_, selected_ ? accent : QColor::fromRgba(colors.textSecondary));
}

}  // namespace nolvex
