/*
 * Paints a round button from a RoundIconLook and runs a replaceable callback when clicked. setLook
 * swaps icon, tooltip, colour and active flag together and repaints. The hover, pressed and
 * enabled states are mixed in only at paint time.
 */
#include "widgets/inspector/RoundIconButton.h"

#include <QPainter>

#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/VoiceNoteStyle.h"

namespace nolvex {

RoundIconButton::RoundIconButton(RoundIconLook look, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(sizeHint());
  Tooltips::setWait(this, VoiceNoteStyle::kTooltipWaitMs);
  // onTap_ is looked up at the moment of the click, so setOnTap works without connecting again,
  // and an empty callback makes the click do nothing.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  setLook(std::move(look));
}

void RoundIconButton::setLook(RoundIconLook look) {
  look_ = std::move(look);
  setToolTip(look_.tooltip);
  // The button has no text of its own, so the tooltip also names it for screen readers.
  setAccessibleName(look_.tooltip);
  update();
}

QSize RoundIconButton::sizeHint() const {
  return {VoiceNoteStyle::kButtonSide, VoiceNoteStyle::kButtonSide};
}

void RoundIconButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void RoundIconButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void RoundIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(VoiceNoteStyle::kButtonDisabledAlpha);
  QColor fill = QColor::fromRgba(look_.colour);
  // Replaces the colour's own alpha. A base of 0.12 with a boost of 0.08 would give 0.20; the sum
  // has to stay within 0 to 1. isDown() gives the boost to a press from the keyboard too.
  fill.setAlphaF(static_cast<float>(
      (look_.active ? VoiceNoteStyle::kButtonActiveFillAlpha : VoiceNoteStyle::kButtonFillAlpha) +
      (hovered_ || isDown() ? VoiceNoteStyle::kButtonHoverBoost : 0.0)));
  QColor border = QColor::fromRgba(look_.colour);
  border.setAlphaF(static_cast<float>(look_.active ? VoiceNoteStyle::kButtonActiveBorderAlpha
                                                   : VoiceNoteStyle::kButtonBorderAlpha));
  const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawEllipse(circle);
  // One offset serves both axes because the button is square: side 32 and icon 16 would give 8.
  const double offset = (width() - VoiceNoteStyle::kButtonIconSize) / 2.0;
  drawIconGlyph(painter, look_.icon, QPointF(offset, offset), VoiceNoteStyle::kButtonIconSize,
                QColor::fromRgba(look_.colour));
}

}  // namespace nolvex
