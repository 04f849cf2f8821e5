/*
 * Draws a square icon button from a set of options and the theme's colours. setOptions turns the
 * options into widget state such as enabled, cursor and tooltip, and applyMetrics sets the sizes.
 * Painting reads the current colours, lets face work out the look from options, enabled state and
 * press, then draws background, glow, border and glyph in that order. A change of theme, options
 * or metrics asks for a repaint.
 */
#include "widgets/common/toolbar/ToolIcon.h"

#include <QPainter>
#include <QPainterPath>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "theme/UiMetrics.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/WindowMetricsWatch.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/common/toolbar/ToolControlStyle.h"

namespace nolvex {
namespace {

// Scales the colour's own alpha instead of replacing it: a colour at 0.5 faded by 0.24 ends at
// 0.12.
QColor faded(QRgb color, double alpha) {
  QColor c = QColor::fromRgba(color);
  c.setAlphaF(c.alphaF() * alpha);
  return c;
}

}  // namespace

ToolIcon::ToolIcon(Container& container, ToolIconOptions options, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      side_(static_cast<int>(UiMetrics::desktop().toolButtonSize)),
      iconSize_(UiMetrics::desktop().toolIconSize) {
  setObjectName(QStringLiteral("ToolIcon"));
  // A tool acts on what is being edited: pressing it never takes the focus from a text field.
  setFocusPolicy(Qt::NoFocus);
  Tooltips::setWait(this, TooltipLook::kQuickWaitMs);
  // The action is looked up at the click, so setOptions can replace it without connecting again.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (options_.onTap) options_.onTap();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  new WindowMetricsWatch(container_, this, [this](const UiMetrics& m) { applyMetrics(m); });
  setOptions(std::move(options));
}

void ToolIcon::setOptions(ToolIconOptions options) {
  options_ = std::move(options);
  // Must come before the cursor is chosen, which reads isEnabled().
  setEnabled(static_cast<bool>(options_.onTap));
  setAttribute(Qt::WA_TransparentForMouseEvents, !options_.interactive);
  // Without interaction the tooltip is left to the enclosing control, but the accessible name
  // below stays.
  setToolTip(options_.interactive ? options_.tooltip : QString());
  setAccessibleName(options_.tooltip);
  setCursor(options_.interactive && isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // A button that stops taking the mouse in the middle of a press may not see the release, and
  // would stay drawn as pressed.
  if (!options_.interactive) setDown(false);
  update();
}

void ToolIcon::applyMetrics(const UiMetrics& metrics) {
  // The side is cut to whole pixels, so 36.5 becomes 36; the icon size keeps its fraction.
  side_ = static_cast<int>(metrics.toolButtonSize);
  iconSize_ = metrics.toolIconSize;
  setFixedSize(side_, side_);
  updateGeometry();
  update();
}

QSize ToolIcon::sizeHint() const {
  return {side_, side_};
}

bool ToolIcon::isFilled() const {
  return isEnabled() && (options_.active || options_.danger || options_.tint);
}

bool ToolIcon::isRinged() const {
  return isEnabled() && (options_.active || isDown());
}

// A colour of its own goes before danger, and danger before the focus colour, which is what a
// button that is merely active gets.
QRgb ToolIcon::tintColour(const TarpinColors& colors) const {
  if (options_.tint) return *options_.tint;
  if (options_.danger && isEnabled()) return colors.danger;
  return colors.focus;
}

// Background and icon follow filled, while the border follows ringed first. An active button with
// a tint therefore has a 0.14 wash of its tint inside a full focus ring 1.6 wide. A plain button
// held down keeps the raised background and gets a ring 1.3 wide at 0.7 alpha.
ToolIcon::Face ToolIcon::face(const TarpinColors& colors) const {
  const bool enabled = isEnabled();
  const bool filled = isFilled();
  const bool ringed = isRinged();
  const QRgb tint = tintColour(colors);
  // Filled by being on alone washes stronger than a tint does.
  const bool byActiveAlone = options_.active && !options_.danger && !options_.tint;
  Face face;
  face.background = filled ? faded(tint, byActiveAlone ? ToolbarStyle::kActiveWashAlpha
                                                       : ToolbarStyle::kTintWashAlpha)
                           : faded(colors.raised, enabled ? 1.0 : ToolbarStyle::kDisabledAlpha);
  if (ringed) {
    face.border = faded(colors.focus, options_.active ? 1.0 : ToolbarStyle::kPressedRingAlpha);
    face.borderWidth =
        options_.active ? ToolbarStyle::kActiveRingWidth : ToolbarStyle::kPressedRingWidth;
  } else if (filled) {
    face.border = faded(tint, ToolbarStyle::kTintBorderAlpha);
    face.borderWidth = ToolbarStyle::kBorderWidth;
  } else {
    face.border = faded(colors.border, enabled ? 1.0 : ToolbarStyle::kDisabledAlpha);
    face.borderWidth = ToolbarStyle::kBorderWidth;
  }
  face.glow = ringed;
  if (!enabled) {
    face.icon = faded(colors.textMuted, ToolbarStyle::kIconDisabledAlpha);
  } else {
    face.icon = QColor::fromRgba(filled ? tint : colors.textSecondary);
  }
  return face;
}

void ToolIcon::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const Face look = face(colors);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = side_ * ToolbarStyle::kFaceRadiusShare;
  // A stroke lies half on each side of its path, so moving the box in by half the width, 0.8 for a
  // ring of 1.6, keeps it inside the widget.
  const double inset = look.borderWidth / 2;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.background);
  painter.drawRoundedRect(box, radius, radius);
  if (look.glow) {
    // A soft light along the inside of the ring, fading inwards.
    for (int layer = 1; layer <= ToolbarStyle::kGlowLayers; ++layer) {
      const double step = look.borderWidth + layer;
      // Three layers give alphas of 0.16, about 0.107 and about 0.053, each one pixel further in
      // than the last.
      const double alpha = ToolbarStyle::kGlowAlpha * (ToolbarStyle::kGlowLayers + 1 - layer) /
                           ToolbarStyle::kGlowLayers;
      painter.setPen(QPen(faded(colors.focus, alpha), 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(box.adjusted(step, step, -step, -step), radius - step / 2,
                              radius - step / 2);
    }
  }
  // Drawn after the background and the glow so that neither covers the border.
  painter.setPen(QPen(look.border, look.borderWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, radius, radius);
  // Centres the glyph: a side of 40 with an icon of 24 leaves 8 on each side.
  const double offset = (side_ - iconSize_) / 2;
  drawIconGlyph(painter, options_.icon, QPointF(offset, offset), iconSize_, look.icon);
}

}  // namespace nolvex
