/*
 * A fixed square widget that paints one icon font glyph across its width and lets mouse events
 * through to what lies beneath.
 */
#include "widgets/common/icons/PopoverGlyph.h"

#include <QPainter>

#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

PopoverGlyph::PopoverGlyph(const QString& icon, int size, QRgb colour, QWidget* parent)
    : QWidget(parent), icon_(icon), colour_(colour) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PopoverGlyph::setGlyph(const QString& icon, QRgb colour) {
  // Setting the same glyph and colour again costs no repaint.
  if (icon == icon_ && colour == colour_) return;
  icon_ = icon;
  colour_ = colour;
  update();
}

void PopoverGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawIconGlyph(painter, icon_, QPointF(0, 0), width(), QColor::fromRgba(colour_));
}

}  // namespace nolvex
