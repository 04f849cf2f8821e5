/*
 * Paints a fixed-size icon button whose look and action come from one options struct. setOptions
 * replaces that struct and schedules a repaint; painting and the click handler read it afresh each
 * time. An action's exception derived from std::exception is printed as a diagnostic and goes no
 * further.
 */
#include "widgets/inspector/NavBtn.h"

#include <QPainter>
#include <exception>
#include <functional>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

NavBtn::NavBtn(Container& container, NavBtnOptions options, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setFixedSize(kTouchRadius * 2, kTouchRadius * 2);
  setCursor(Qt::PointingHandCursor);
  Tooltips::setWait(this, kTooltipWaitMs);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!options_.enabled || !options_.onTap) return;
    // A copy: the action may rebuild this button's options while it runs.
    const std::function<void()> tap = options_.onTap;
    try {
      tap();
    } catch (const std::exception& error) {
      printDiagnostic(QStringLiteral("page navigation failed"), QString::fromUtf8(error.what()));
    }
  });
  // Goes through the setter so that the tooltip and cursor match the first options too.
  setOptions(std::move(options));
}

void NavBtn::setOptions(NavBtnOptions options) {
  options_ = std::move(options);
  setToolTip(options_.tooltip);
  // Stays enabled for the toolkit so that a disabled button still shows its tooltip; taps are
  // ignored by the flag.
  setCursor(options_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

QColor NavBtn::inkColor(const TarpinColors& colors) const {
  if (!options_.enabled) {
    // Scales the alpha the colour already has, so an opaque ink drops to 0.3 and a
    // half-transparent one to 0.15.
    QColor faint = QColor::fromRgba(colors.textMuted);
    faint.setAlphaF(faint.alphaF() * kDisabledOpacity);
    return faint;
  }
  return QColor::fromRgba(options_.danger ? colors.danger : colors.textSecondary);
}

QSize NavBtn::sizeHint() const { return {kTouchRadius * 2, kTouchRadius * 2}; }

// Limits presses to the circle inside the 32 pixel square: a press at (16, 0) gives 0 + 256 and
// counts, while the corner (0, 0) gives 512 against 256 and does not.
bool NavBtn::hitButton(const QPoint& pos) const {
  const QPointF offset = QPointF(pos) - QRectF(rect()).center();
  return offset.x() * offset.x() + offset.y() * offset.y() <= kTouchRadius * kTouchRadius;
}

void NavBtn::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF topLeft((width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0);
  drawIconGlyph(painter, options_.icon, topLeft, kIconSize, inkColor(colors));
}

}  // namespace nolvex
