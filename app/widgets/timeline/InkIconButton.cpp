/*
 * Paints a glyph over a round ink that appears on hover and deepens while pressed. The setters and
 * the enter and leave handlers change stored state and request a repaint, and paintEvent derives
 * the whole picture from that state. The widget's fixed size follows from the ink radius alone, so
 * a larger glyph does not enlarge the button.
 */
#include "widgets/timeline/InkIconButton.h"

#include <QPainter>
#include <cmath>

#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {
namespace {

constexpr double kHoverInkAlpha = 0.08;
constexpr double kPressedInkAlpha = 0.16;

}  // namespace

InkIconButton::InkIconButton(const QString& glyph, double iconSize, double inkRadius,
                             QWidget* parent)
    : QAbstractButton(parent),
      glyph_(glyph),
      iconSize_(iconSize),
      inkRadius_(inkRadius),
      color_(Qt::gray) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  // The radius is already stored; this call is needed because it also fixes the widget's size.
  setInkRadius(inkRadius);
}

void InkIconButton::setGlyphSize(double size) {
  iconSize_ = size;
  update();
}

void InkIconButton::setInkRadius(double radius) {
  inkRadius_ = radius;
  // Rounded up so the whole circle fits: a radius of 14.2 gives 28.4 and a side of 29.
  const int side = static_cast<int>(std::ceil(2 * inkRadius_));
  setFixedSize(side, side);
  update();
}

void InkIconButton::setGlyph(const QString& glyph) {
  if (glyph == glyph_) return;
  glyph_ = glyph;
  update();
}

void InkIconButton::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

QSize InkIconButton::sizeHint() const {
  return size();
}

void InkIconButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void InkIconButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void InkIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QPointF centre = QRectF(rect()).center();
  if (isDown() || hovered_) {
    QColor ink = color_;
    // Pressed wins over hovered. This replaces any alpha the colour had rather than scaling it.
    ink.setAlphaF(isDown() ? kPressedInkAlpha : kHoverInkAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(centre, inkRadius_, inkRadius_);
  }
  drawIconGlyph(painter, glyph_, centre - QPointF(iconSize_ / 2, iconSize_ / 2), iconSize_, color_);
}

}  // namespace nolvex
