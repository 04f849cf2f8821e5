/*
 * Paints a glyph over an optional rounded tint, keeping its own hover flag that the enter and
 * leave events set and paintEvent() reads.
 */
#include "widgets/palette/SheetIconButton.h"

#include <QPainter>

#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {
namespace {

constexpr int kSheetIconPad = 5;
constexpr double kSheetIconHoverAlpha = 0.12;

}  // namespace

SheetIconButton::SheetIconButton(const QString& glyph, QRgb color, int glyphPx,
                                 const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), color_(color), glyphPx_(glyphPx) {
  setToolTip(tooltip);
  // The button has no text, so the tooltip also serves as its name for screen readers.
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

QSize SheetIconButton::sizeHint() const {
  // The padding counts on each side: a 16 px glyph gives 16 + 2 * 5 = 26 px square.
  return {glyphPx_ + 2 * kSheetIconPad, glyphPx_ + 2 * kSheetIconPad};
}

void SheetIconButton::setGlyph(const QString& glyph) {
  glyph_ = glyph;
  // A repaint is enough, since the size depends on glyphPx_ and not on which glyph is shown.
  update();
}

void SheetIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hovered_) {
    QColor tint = QColor::fromRgba(color_);
    // Replaces the colour's own alpha for the tint only; the glyph is drawn with the full colour.
    tint.setAlphaF(static_cast<float>(kSheetIconHoverAlpha));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
  }
  ThemedIcon::paintGlyph(painter, QRectF(rect()), glyph_, glyphPx_, QColor::fromRgba(color_));
}

void SheetIconButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  hovered_ = true;
  update();
}

void SheetIconButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  hovered_ = false;
  update();
}

}  // namespace nolvex
