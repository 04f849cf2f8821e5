/*
 * Draws a framed row with a label, a value and a calendar icon that acts as one button. The label
 * is fixed at construction, the value is set later, and what a click does is left to whoever
 * connects to the clicked signal.
 */
#include "widgets/inspector/PickRow.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

PickRow::PickRow(Container& container, QString label, QWidget* parent)
    : QAbstractButton(parent), container_(container), label_(std::move(label)) {
  setAccessibleName(label_);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(SmallSectionStyle::kPickRowHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont rowFont = font();
  rowFont.setPixelSize(SmallSectionStyle::kPickRowTextPx);
  setFont(rowFont);
}

// The row's size does not depend on the value, so a repaint is enough and no new layout is needed.
void PickRow::setValue(const QString& value) {
  value_ = value;
  update();
}

QSize PickRow::sizeHint() const {
  return {SmallSectionStyle::kTimeLogDialogWidth, SmallSectionStyle::kPickRowHeight};
}

void PickRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QColor::fromRgba(underMouse() || hasFocus() ? colors.textMuted : colors.border));
  // No fill, so the background behind the row shows through the frame.
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, SmallSectionStyle::kPickRowRadius,
                          SmallSectionStyle::kPickRowRadius);
  const int pad = SmallSectionStyle::kPickRowPaddingH;
  painter.setFont(font());
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRect(pad, 0, SmallSectionStyle::kPickRowLabelWidth, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, label_);
  // The value gets what is left between the label column and the icon, less one padding. With a
  // width of 300, padding 12, label 80 and icon 16 as sample figures, the icon starts at 272, the
  // value at 92, and 168 pixels remain; a longer value is elided.
  const int iconLeft = width() - pad - SmallSectionStyle::kPickRowIconPx;
  const int valueLeft = pad + SmallSectionStyle::kPickRowLabelWidth;
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRect(valueLeft, 0, iconLeft - valueLeft - pad, height()),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(value_, Qt::ElideRight, iconLeft - valueLeft - pad));
  ThemedIcon::paintGlyph(painter, QRectF(iconLeft, 0, SmallSectionStyle::kPickRowIconPx, height()),
                         QStringLiteral("edit_calendar"), SmallSectionStyle::kPickRowIconPx,
                         QColor::fromRgba(colors.textSecondary));
}

}  // namespace nolvex
