/*
 * Draws a square icon button and opens a subclass's menu when it is clicked. setControl stores the
 * whole control, and both the click handler and the painting read from that copy, so a new state
 * needs just one call. The side length follows the window metrics, and the corner radius, icon
 * size and icon offset are all derived from it at paint time.
 */
#include "widgets/toolbar/BorderedMenuButton.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/cells/Container.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "theme/UiMetrics.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/WindowMetricsWatch.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

BorderedMenuButton::BorderedMenuButton(Container& container, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      side_(static_cast<int>(UiMetrics::desktop().toolButtonSize)) {
  // Taking no focus leaves the keyboard with whatever had it before the click.
  setFocusPolicy(Qt::NoFocus);
  Tooltips::setWait(this, TooltipLook::kQuickWaitMs);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (control_.enabled) openMenu();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  new WindowMetricsWatch(container_, this, [this](const UiMetrics& m) {
    // The cast drops the fraction: a size of 31.8 gives a side of 31.
    side_ = static_cast<int>(m.toolButtonSize);
    setFixedSize(side_, side_);
    updateGeometry();
  });
  // Stays disabled until the first setControl, as there is no real control to act on yet.
  setEnabled(false);
}

void BorderedMenuButton::setControl(const TaskActionControl& control) {
  control_ = control;
  setEnabled(control_.enabled);
  setToolTip(control_.tooltip);
  setAccessibleName(control_.tooltip);
  setCursor(control_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

// Works out the four colours without painting, from the stored control and the given theme alone.
BorderedMenuButton::Face BorderedMenuButton::face(const TarpinColors& colors) const {
  Face face;
  switch (control_.look) {
    case BorderedLook::disabled:
      face.top = withAlphaF(colors.raised, ToolbarStyle::kBorderedDisabledTop);
      face.bottom = withAlphaF(colors.raised, ToolbarStyle::kBorderedDisabledBottom);
      face.border = withAlphaF(colors.border, ToolbarStyle::kBorderedDisabledBorder);
      face.icon = withAlphaF(colors.textMuted, ToolbarStyle::kBorderedDisabledIcon);
      break;
    case BorderedLook::neutral:
      face.top = withAlphaF(colors.raised, ToolbarStyle::kBorderedNeutralTop);
      face.bottom = withAlphaF(colors.raised, ToolbarStyle::kBorderedNeutralBottom);
      face.border = withAlphaF(colors.border, ToolbarStyle::kBorderedNeutralBorder);
      face.icon = QColor::fromRgba(colors.textSecondary);
      break;
    case BorderedLook::coloured: {
      // A coloured control that carries no colour falls back to the theme's accent.
      const QRgb state = control_.color.value_or(colors.accent);
      face.top = withAlphaF(state, ToolbarStyle::kBorderedColouredTop);
      face.bottom = withAlphaF(state, ToolbarStyle::kBorderedColouredBottom);
      face.border = withAlphaF(state, ToolbarStyle::kBorderedColouredBorder);
      face.icon = QColor::fromRgba(state);
      break;
    }
  }
  return face;
}

QSize BorderedMenuButton::sizeHint() const {
  return {side_, side_};
}

void BorderedMenuButton::paintEvent(QPaintEvent*) {
  const Face look = face(container_.read(themeColorsProvider).state());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = side_ * ToolbarStyle::kFaceRadiusShare;
  const double inset = ToolbarStyle::kBorderWidth / 2;
  // The pen is centred on the outline, so the box moves in by half the border's width to keep the
  // stroke from being cut at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, look.top);
  fill.setColorAt(1, look.bottom);
  painter.setPen(QPen(look.border, ToolbarStyle::kBorderWidth));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  const double iconSize = side_ * ToolbarStyle::kBorderedIconShare;
  // Centres the icon: a side of 32 with an icon of 16 gives an offset of 8.
  const double offset = (side_ - iconSize) / 2;
  drawIconGlyph(painter, control_.icon, QPointF(offset, offset), iconSize, look.icon);
}

}  // namespace nolvex
