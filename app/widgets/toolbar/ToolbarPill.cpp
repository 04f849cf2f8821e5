/*
 * Draws a rounded, tinted button and runs a replaceable action when it is clicked. QAbstractButton
 * supplies the press handling and holds the label as its text, while the icon and action are kept
 * here. setContent() swaps all three at once and derives the enabled state from the action.
 */
#include "widgets/toolbar/ToolbarPill.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

ToolbarPill::ToolbarPill(Container& container, QString icon, const QString& label,
                         std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QFont labelFont = font();
  labelFont.setPixelSize(ToolbarStyle::kPillTextPx);
  labelFont.setWeight(QFont::DemiBold);
  setFont(labelFont);
  // Connected once: the action is looked up at each click, so setContent() can replace it without
  // reconnecting.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  setContent(std::move(icon), label, std::move(onTap));
}

void ToolbarPill::setContent(QString icon, const QString& label, std::function<void()> onTap) {
  icon_ = std::move(icon);
  onTap_ = std::move(onTap);
  setText(label);
  setAccessibleName(label);
  // An empty action disables the pill. The test reads the member because the parameter has already
  // been moved from.
  setEnabled(static_cast<bool>(onTap_));
  setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateGeometry();
  update();
}

// A label 50 pixels wide gives 10 * 2 + 15 + 5 + 50 = 90.
QSize ToolbarPill::sizeHint() const {
  const int labelWidth = QFontMetrics(font()).horizontalAdvance(text());
  return {
      ToolbarStyle::kPillPadX * 2 + ToolbarStyle::kPillIconPx + ToolbarStyle::kPillGap + labelWidth,
      ToolbarStyle::kPillHeight};
}

void ToolbarPill::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Keeps the pill at its own height, centred, if the widget is taller: at height 40 the box
  // starts at 7.
  const QRectF box(0, (height() - ToolbarStyle::kPillHeight) / 2.0, width(),
                   ToolbarStyle::kPillHeight);
  painter.setPen(Qt::NoPen);
  // While held down the fill is stronger, 0.14 * 1.6 = 0.224 instead of 0.14.
  painter.setBrush(withAlphaF(colors.accent, ToolbarStyle::kPillFillAlpha * (isDown() ? 1.6 : 1)));
  painter.drawRoundedRect(box, ToolbarStyle::kPillRadius, ToolbarStyle::kPillRadius);
  const QColor ink = QColor::fromRgba(colors.accent);
  drawIconGlyph(
      painter, icon_,
      QPointF(ToolbarStyle::kPillPadX, box.center().y() - ToolbarStyle::kPillIconPx / 2.0),
      ToolbarStyle::kPillIconPx, ink);
  painter.setPen(ink);
  painter.setFont(font());
  const int textLeft = ToolbarStyle::kPillPadX + ToolbarStyle::kPillIconPx + ToolbarStyle::kPillGap;
  painter.drawText(QRectF(textLeft, box.top(), width() - textLeft, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace nolvex
