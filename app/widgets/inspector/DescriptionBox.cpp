/*
 * Paints a filled, rounded frame whose border colour and width depend on a focus flag. The flag is
 * set from outside through setFocused(), not taken from the widget's own focus.
 */
#include "widgets/inspector/DescriptionBox.h"

#include <QPainter>

namespace nolvex {
namespace {

constexpr qreal kDescriptionBoxRadius = 10;
constexpr qreal kDescriptionBoxBorder = 1;
constexpr qreal kDescriptionBoxFocusBorder = 1.5;

}  // namespace

DescriptionBox::DescriptionBox(QWidget* parent) : QWidget(parent) {}

void DescriptionBox::setColors(const DescriptionBoxColors& colors) {
  colors_ = colors;
  update();
}

void DescriptionBox::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  update();
}

void DescriptionBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal pen = focused_ ? kDescriptionBoxFocusBorder : kDescriptionBoxBorder;
  painter.setPen(QPen(QColor::fromRgba(borderColor()), pen));
  painter.setBrush(QColor::fromRgba(colors_.fill));
  // A pen is centred on its path, so the box moves in by half the width, 0.75 px when focused, to
  // keep the stroke inside the widget.
  const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
  painter.drawRoundedRect(box, kDescriptionBoxRadius, kDescriptionBoxRadius);
}

}  // namespace nolvex
