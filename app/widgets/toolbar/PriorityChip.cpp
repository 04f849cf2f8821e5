/*
 * Draws a pill for one task priority, outlined when idle and tinted with the accent when selected.
 * A tap only runs the callback; the look changes when the owner calls setSelected(). Each paint
 * asks face() for the colours of the current state and theme, so a theme change needs no more than
 * a repaint.
 */
#include "widgets/toolbar/PriorityChip.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

PriorityChip::PriorityChip(Container& container, TaskPriority priority, bool selected,
                           std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      priority_(priority),
      selected_(selected),
      onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("PriorityChip"));
  setFocusPolicy(Qt::TabFocus);
  // Fixed both ways, so a layout neither stretches nor squeezes the chip and it keeps the size
  // that sizeHint() works out from its label.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  QFont labelFont = font();
  labelFont.setPixelSize(ToolbarStyle::kChipTextPx);
  // Stored on the widget so that measuring in sizeHint() and drawing in paintEvent() share one
  // font.
  setFont(labelFont);
  setText(TaskPriorityX::label(priority));
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

void PriorityChip::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

// Returns border, fill and text colour in that order. Keeping the choice here leaves paintEvent()
// free of state checks.
PriorityChip::Face PriorityChip::face(const TarpinColors& colors) const {
  if (selected_) {
    return {QColor::fromRgba(colors.accent),
            withAlphaF(colors.accent, ToolbarStyle::kChipFillAlpha),
            QColor::fromRgba(colors.accent)};
  }
  return {QColor::fromRgba(colors.border), QColor(Qt::transparent),
          QColor::fromRgba(colors.textSecondary)};
}

QSize PriorityChip::sizeHint() const {
  return {ToolbarStyle::kChipPadX * 2 + QFontMetrics(font()).horizontalAdvance(text()),
          ToolbarStyle::kChipHeight};
}

void PriorityChip::paintEvent(QPaintEvent*) {
  const Face look = face(container_.read(themeColorsProvider).state());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel outline on whole pixels and keeps it from being clipped
  // at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(look.border, 1));
  painter.setBrush(look.fill);
  painter.drawRoundedRect(box, ToolbarStyle::kChipRadius, ToolbarStyle::kChipRadius);
  painter.setPen(look.text);
  // Drawn without eliding, since the fixed width already covers the whole label plus padding on
  // both sides.
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace nolvex
