/*
 * Draws a round, translucent button with one glyph, leaving clicks to QAbstractButton. The theme's
 * colours are read at each paint, while the glyph and its colour stay as setLook() last gave them.
 */
#include "widgets/inspector/canvas/CanvasCardButton.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/canvas/CanvasPaintStyle.h"

namespace nolvex {

CanvasCardButton::CanvasCardButton(Container& container, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setCursor(Qt::PointingHandCursor);
  // A click does not take the keyboard focus from the widget that has it.
  setFocusPolicy(Qt::NoFocus);
  // Gives the button its full size even when no layout places it.
  resize(sizeHint());
}

void CanvasCardButton::setLook(const QString& icon, QRgb color, const QString& tooltip) {
  icon_ = icon;
  color_ = color;
  setToolTip(tooltip);
  update();
}

QSize CanvasCardButton::sizeHint() const {
  const int side = static_cast<int>(CanvasPaintStyle::kCardButton);
  return QSize(side, side);
}

void CanvasCardButton::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlphaF(colors.raised, underMouse() ? 0.95 : 0.75));
  // The inset of one pixel keeps the smoothed edge of the circle from being cut off by the
  // widget's bounds.
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  ThemedIcon::paintGlyph(painter, rect(), icon_, CanvasPaintStyle::kCardIcon,
                         QColor::fromRgba(color_));
}

}  // namespace nolvex
