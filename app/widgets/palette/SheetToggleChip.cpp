/*
 * Paints an on/off chip whose state lives in on_, apart from the checked state of QAbstractButton.
 * A click does not flip it here; the owner calls setOn(). paintEvent() picks the colours from on_
 * first and look_ second, so both looks are the same while on.
 */
#include "widgets/palette/SheetToggleChip.h"

#include <QFontMetrics>
#include <QPainter>

#include "widgets/common/LiftedText.h"
#include "widgets/palette/GraphSheetStyle.h"

namespace nolvex {
namespace {

QColor toggleChipColor(QRgb rgb, double alpha = 1.0) {
  QColor color = QColor::fromRgba(rgb);
  // Scales the opacity the colour already has: half opaque at 0.2 gives 0.1.
  color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
  return color;
}

}  // namespace

SheetToggleChip::SheetToggleChip(const QString& label, Look look, const TarpinColors& colors,
                                 QWidget* parent)
    : QAbstractButton(parent), look_(look), colors_(colors) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void SheetToggleChip::setOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  // A repaint is enough, as sizeHint() gives the same size in both states.
  update();
}

QFont SheetToggleChip::labelFont() const {
  QFont font = this->font();
  setLiftedPixelSize(font, GraphSheetStyle::kPillTextPx);
  font.setWeight(on_ ? QFont::DemiBold : QFont::Normal);
  return font;
}

QSize SheetToggleChip::sizeHint() const {
  QFont bold = labelFont();
  // Measured in the heavier weight even while off, so turning the chip on neither cuts its label
  // nor changes its hint.
  bold.setWeight(QFont::DemiBold);
  const int textWidth = QFontMetrics(bold).horizontalAdvance(text());
  return {textWidth + 2 * GraphSheetStyle::kPillPadX, GraphSheetStyle::kPillHeight};
}

void SheetToggleChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = box.height() / 2;
  // An off filter chip keeps this value, since its branch sets no fill.
  QColor fill = Qt::transparent;
  QColor edge;
  QColor label;
  if (on_) {
    fill = toggleChipColor(colors_.accent, GraphSheetStyle::kPillTintAlpha);
    edge = toggleChipColor(colors_.accent, GraphSheetStyle::kPillBorderAlpha);
    label = toggleChipColor(colors_.accent);
  } else if (look_ == Look::pill) {
    fill = toggleChipColor(colors_.surface);
    edge = toggleChipColor(colors_.hairline);
    label = toggleChipColor(colors_.textMuted);
  } else {
    edge = toggleChipColor(colors_.border);
    label = toggleChipColor(colors_.textSecondary);
  }
  painter.setPen(QPen(edge, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  painter.setFont(labelFont());
  painter.setPen(label);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
