/*
 * Paints a focus template as a row of rounded segments. The segments are computed anew on each
 * paint from the template and the current width, so setShape only has to store the template and
 * ask for a repaint.
 */
#include "widgets/palette/FocusSessionBar.h"

#include <QPainter>

#include "models/palette/FocusSessionSegments.h"
#include "theme/ColorMath.h"
#include "widgets/palette/FocusPickerStyle.h"

namespace nolvex {

FocusSessionBar::FocusSessionBar(FocusTemplate shape, const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), shape_(std::move(shape)), colors_(colors) {
  setObjectName(QStringLiteral("FocusSessionBar"));
  // Clicks and hovering pass through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
}

void FocusSessionBar::setShape(const FocusTemplate& shape) {
  // An equal template costs no repaint.
  if (shape == shape_) return;
  shape_ = shape;
  update();
}

QSize FocusSessionBar::sizeHint() const {
  return QSize(FocusPickerStyle::kBarWidth, FocusPickerStyle::kBarHeight);
}

void FocusSessionBar::paintEvent(QPaintEvent*) {
  using namespace FocusPickerStyle;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  const QColor work = QColor::fromRgba(colors_.accent);
  // The break's opacity scales the colour's own alpha instead of replacing it: an alpha of 0.8
  // gives 0.45 * 0.8 = 0.36.
  const QColor pause =
      withAlphaF(colors_.accent2, kBarBreakAlpha * QColor::fromRgba(colors_.accent2).alphaF());
  for (const FocusSessionSegment& segment :
       focusSessionSegments(shape_, width(), kBarBreakInset)) {
    // A segment without any width left is skipped.
    if (segment.width <= 0) continue;
    painter.setBrush(segment.isBreak ? pause : work);
    painter.drawRoundedRect(QRectF(segment.x, 0, segment.width, height()), kBarSegmentRadius,
                            kBarSegmentRadius);
  }
}

}  // namespace nolvex
