/*
 * Paints a text button by hand in the theme's colours and lets the presence of a callback decide
 * whether it is enabled. setAction() is the single place where callback, enabled state and cursor
 * change together, and the constructor goes through it too. Painting then reads only the enabled,
 * hover and pressed state and the current theme.
 */
#include "widgets/toolbar/PopoverAction.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

PopoverAction::PopoverAction(Container& container, const QString& label,
                             std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setObjectName(QStringLiteral("PopoverAction"));
  setText(label);
  setAccessibleName(label);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The connection looks up onTap_ at each click, so setAction() can swap the action without
  // reconnecting.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  setAction(std::move(onTap));
}

void PopoverAction::setAction(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  // The cast is needed because std::function converts to bool only explicitly. A disabled button
  // does not emit clicked for the user's input.
  setEnabled(static_cast<bool>(onTap_));
  setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

// Shared by sizeHint() and paintEvent(), so the text is measured in the font it is drawn in.
QFont PopoverAction::labelFont() const {
  QFont f = font();
  setLiftedPixelSize(f, ToolbarStyle::kActionTextPx);
  f.setWeight(QFont::DemiBold);
  return f;
}

QSize PopoverAction::sizeHint() const {
  return {QFontMetrics(labelFont()).horizontalAdvance(text()) + 2 * ToolbarStyle::kActionPadX,
          ToolbarStyle::kActionHeight};
}

void PopoverAction::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, so the 1-pixel border fills whole pixels: a 100 by 30 button
  // gets a box of 99 by 29 starting at 0.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = Qt::transparent;
  if (isEnabled() && (underMouse() || isDown())) {
    fill = QColor::fromRgba(colors.text);
    // Pressing doubles the hover tint, say 0.06 to 0.12, so the constant must not exceed 0.5.
    fill.setAlphaF(ToolbarStyle::kActionHoverAlpha * (isDown() ? 2 : 1));
  }
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, ToolbarStyle::kActionRadius, ToolbarStyle::kActionRadius);
  QColor label = QColor::fromRgba(isEnabled() ? colors.text : colors.textMuted);
  // Multiplied rather than set, to keep any transparency the muted colour already has.
  if (!isEnabled()) label.setAlphaF(label.alphaF() * ToolbarStyle::kDisabledAlpha);
  painter.setFont(labelFont());
  painter.setPen(label);
  painter.drawText(
      rect().adjusted(ToolbarStyle::kActionPadX, 0, -ToolbarStyle::kActionPadX, 0), Qt::AlignCenter,
      QFontMetrics(labelFont())
          .elidedText(text(), Qt::ElideRight, width() - 2 * ToolbarStyle::kActionPadX));
}

}  // namespace nolvex
