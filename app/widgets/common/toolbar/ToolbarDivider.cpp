/*
 * Draws a thin upright line with empty space on both sides. The metrics set the line's height and
 * with it the widget's fixed size, and the colour is read from the theme at each paint, so a theme
 * change needs no more than a repaint.
 */
#include "widgets/common/toolbar/ToolbarDivider.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"
#include "widgets/common/WindowMetricsWatch.h"
#include "widgets/common/toolbar/ToolControlStyle.h"

namespace nolvex {

ToolbarDivider::ToolbarDivider(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("ToolbarDivider"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  new WindowMetricsWatch(container_, this, [this](const UiMetrics& m) { applyMetrics(m); });
}

void ToolbarDivider::applyMetrics(const UiMetrics& metrics) {
  // An icon size of 20 gives a line of 22. It is set before setFixedSize because sizeHint reads
  // it; the width is 1 + 2 * 6 = 13.
  lineHeight_ = static_cast<int>(metrics.toolIconSize) + ToolbarStyle::kDividerExtra;
  setFixedSize(sizeHint());
  update();
}

QSize ToolbarDivider::sizeHint() const {
  return {ToolbarStyle::kDividerWidth + 2 * ToolbarStyle::kDividerMargin, lineHeight_};
}

void ToolbarDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(ToolbarStyle::kDividerMargin, (height() - lineHeight_) / 2,
                         ToolbarStyle::kDividerWidth, lineHeight_),
                   QColor::fromRgba(container_.read(themeColorsProvider).state().hairline));
}

}  // namespace nolvex
