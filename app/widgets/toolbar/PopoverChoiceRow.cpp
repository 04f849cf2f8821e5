/*
 * Draws an icon and label row for picking one of several choices. A click runs the callback and
 * leaves chosen_ alone; the owner then marks the right rows through setChosen(), which also brings
 * the icon to draw. Chosen state shows in the icon's colour only, while the label keeps the text
 * colour and hovering adds a tint behind both.
 */
#include "widgets/toolbar/PopoverChoiceRow.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

PopoverChoiceRow::PopoverChoiceRow(Container& container, QString icon, const QString& label,
                                   bool chosen, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container), icon_(std::move(icon)), chosen_(chosen) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // The callback lives in the connection, not in a member, so it is fixed for the life of the row.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (!onTap) return;
    // Qt does not support exceptions leaving a slot, so a failing choice is reported here and the
    // popover carries on.
    try {
      onTap();
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("could not apply a popover choice"),
                      QString::fromUtf8(error.what()));
    }
  });
}

void PopoverChoiceRow::setChosen(bool chosen, QString icon) {
  // Both values are compared, since the icon can change while the chosen state stays the same.
  if (chosen == chosen_ && icon == icon_) return;
  chosen_ = chosen;
  icon_ = std::move(icon);
  update();
}

QFont PopoverChoiceRow::labelFont() const {
  QFont f = font();
  setLiftedPixelSize(f, ToolbarStyle::kCheckRowTextPx);
  return f;
}

QSize PopoverChoiceRow::sizeHint() const {
  const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(text());
  return {ToolbarStyle::kCheckRowIconPx + ToolbarStyle::kCheckRowGap + textWidth,
          ToolbarStyle::kChoiceRowHeight};
}

void PopoverChoiceRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // WA_Hover, set in the constructor, makes Qt repaint on enter and leave, so this test is up to
  // date.
  if (underMouse()) {
    QColor hover = QColor::fromRgba(colors.text);
    hover.setAlphaF(ToolbarStyle::kActionHoverAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hover);
    painter.drawRoundedRect(rect(), ToolbarStyle::kActionRadius, ToolbarStyle::kActionRadius);
  }
  const int iconPx = ToolbarStyle::kCheckRowIconPx;
  drawIconGlyph(painter, icon_, QPointF(0, (height() - iconPx) / 2.0), iconPx,
                QColor::fromRgba(chosen_ ? colors.accent : colors.textMuted));
  // Must come before fontMetrics() below, which measures with the painter's current font;
  // otherwise the text would be cut to the wrong width.
  painter.setFont(labelFont());
  painter.setPen(QColor::fromRgba(colors.text));
  // What remains right of the icon: at width 200, with an 18-pixel icon and a gap of 8, the text
  // starts at 26 and has 174.
  const QRect textRect(iconPx + ToolbarStyle::kCheckRowGap, 0,
                       width() - iconPx - ToolbarStyle::kCheckRowGap, height());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

}  // namespace nolvex
