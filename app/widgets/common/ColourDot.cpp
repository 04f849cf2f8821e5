/*
 * Paints a filled circle of fixed size and repaints only when it is given a different colour.
 */
#include "widgets/common/ColourDot.h"

#include <QPainter>

namespace nolvex {

ColourDot::ColourDot(QColor colour, int size, QWidget* parent, int topInset)
    : QWidget(parent), colour_(std::move(colour)), size_(size), topInset_(topInset) {
  // Only the height grows: size 8 with an inset of 4 gives a widget 8 by 12.
  setFixedSize(size, size + topInset);
}

void ColourDot::setColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void ColourDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawEllipse(QRectF(0, topInset_, size_, size_));
}

}  // namespace nolvex
