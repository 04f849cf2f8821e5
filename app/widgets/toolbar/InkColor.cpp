/*
 * Shows the ink colour as a dot and lets it be changed on a wheel or by preset swatches. A click
 * on the button opens a popover with a copy of the button's handle, so the palette and the first
 * colour are those the button was built with. Wheel and swatches both end in set, which updates
 * the kept colour, the wheel and the rings before it calls the handle.
 */
#include "widgets/toolbar/InkColor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "theme/UiMetrics.h"
#include "widgets/common/ColorWheel.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

InkColorButton::InkColorButton(Container& container, CanvasToolbarController handle, QWidget* parent)
    : QAbstractButton(parent), container_(container), handle_(std::move(handle)) {
  setObjectName(QStringLiteral("InkColorButton"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Ink colour"));
  Tooltips::setWait(this, TooltipLook::kQuickWaitMs);
  connect(this, &QAbstractButton::clicked, this, [this] {
    showAbovePopover(container_, this, new InkColorPopover(container_, handle_),
                     ToolbarStyle::kInkPopoverHeight);
  });
}

QRgb InkColorButton::dotColour() const {
  return handle_.erasing ? container_.read(themeColorsProvider).state().textMuted : handle_.inkColour;
}

QSize InkColorButton::sizeHint() const {
  const int side = static_cast<int>(UiMetrics::desktop().toolButtonSize);
  return {side, side};
}

void InkColorButton::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double px = ToolbarStyle::kInkDotPx;
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(QColor::fromRgba(dotColour()));
  painter.drawEllipse(QRectF((width() - px) / 2, (height() - px) / 2, px, px));
}

InkSwatch::InkSwatch(Container& container, QRgb colour, bool ringed, QWidget* parent)
    : QAbstractButton(parent), container_(container), colour_(colour), ringed_(ringed) {
  setCursor(Qt::PointingHandCursor);
  // The popover works out its swatches per row from this same width, so the layout must not
  // stretch or shrink a swatch.
  setFixedSize(sizeHint());
}

void InkSwatch::setRinged(bool ringed) {
  // The popover calls this on every swatch after each colour, so this check limits repainting to
  // swatches whose ring appears or goes.
  if (ringed == ringed_) return;
  ringed_ = ringed;
  update();
}

QSize InkSwatch::sizeHint() const {
  return {ToolbarStyle::kInkSwatchPx, ToolbarStyle::kInkSwatchPx};
}

void InkSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double ring = ToolbarStyle::kInkRingWidth;
  // The disc is inset by the whole ring width and the ring's path by half of it, since a pen is
  // centred on its path. With a 24 pixel swatch and a ring of 2, the disc spans 2 to 22 and the
  // ring covers 0 to 2 and 22 to 24, so they meet without overlapping.
  const QRectF circle = QRectF(rect()).adjusted(ring, ring, -ring, -ring);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colour_));
  painter.drawEllipse(circle);
  if (ringed_) {
    painter.setPen(QPen(QColor::fromRgba(container_.read(themeColorsProvider).state().focus), ring));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
  }
}

// The first colour is read from handle_, not from the parameter, which has been moved from by
// then; this relies on handle_ being declared before colour_.
InkColorPopover::InkColorPopover(Container& container, CanvasToolbarController handle,
                                 QWidget* parent)
    : QWidget(parent), handle_(std::move(handle)), colour_(handle_.inkColour) {
  setObjectName(QStringLiteral("InkColorPopover"));
  setFixedWidth(ToolbarStyle::kInkPopoverWidth);
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kChoicePopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);
  wheel_ = new ColorWheel(colour_, [this](QRgb c) { set(c); }, ToolbarStyle::kWheelSide, this);
  column->addWidget(wheel_, 0, Qt::AlignHCenter);
  column->addSpacing(ToolbarStyle::kWheelGapAbove);
  column->addWidget(popoverRule(container, this));
  column->addSpacing(ToolbarStyle::kWheelGapBelow);

  const int usable = ToolbarStyle::kInkPopoverWidth - 2 * pad;
  // The last swatch of a row has no gap after it, so one gap is added to the width before
  // dividing. With 184 usable pixels, swatches of 24 and gaps of 8, 192 / 32 gives 6, where 184 /
  // 32 would give 5. The minimum of 1 keeps the modulo below from dividing by zero.
  const int perRow = std::max(
      1, (usable + ToolbarStyle::kInkSwatchGap) / (ToolbarStyle::kInkSwatchPx + ToolbarStyle::kInkSwatchGap));
  auto* rows = new QVBoxLayout;
  rows->setSpacing(ToolbarStyle::kInkSwatchGap);
  column->addLayout(rows);
  QHBoxLayout* row = nullptr;
  for (qsizetype i = 0; i < handle_.palette.size(); ++i) {
    if (i % perRow == 0) {
      // Closes the previous row; a stretch at both ends centres its swatches.
      if (row) row->addStretch(1);
      row = new QHBoxLayout;
      row->setSpacing(ToolbarStyle::kInkSwatchGap);
      row->addStretch(1);
      rows->addLayout(row);
    }
    const QRgb colour = handle_.palette[i];
    auto* swatch = new InkSwatch(container, colour, colour == colour_, this);
    connect(swatch, &QAbstractButton::clicked, this, [this, colour] { set(colour); });
    swatches_.push_back(swatch);
    row->addWidget(swatch);
  }
  // The loop closes a row only when the next one starts, so the last is closed here. An empty
  // palette leaves row null.
  if (row) row->addStretch(1);
  column->addStretch(1);
}

void InkColorPopover::set(QRgb colour) {
  colour_ = colour;
  wheel_->setColour(colour);
  // Colours are compared exactly, alpha included, so a wheel colour that matches no preset leaves
  // every swatch without a ring.
  for (InkSwatch* swatch : swatches_) swatch->setRinged(swatch->colour() == colour_);
  if (handle_.setInkColour) handle_.setInkColour(colour);
}

}  // namespace nolvex
