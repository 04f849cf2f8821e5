/*
 * Paints a swatch of a frame's fill and opens a popover in which that fill is changed. A click
 * gives a new popover the button's own copies of the frame and the callback. A pick on the wheel,
 * or a tap on the action below it, runs set, which updates the popover and then passes a changed
 * copy of the frame to the callback. Neither class alters its stored frame, so a new fill reaches
 * the swatch only through a newly built button. In the popover a fill of 0 stands for no
 * background.
 */
#include "widgets/toolbar/FrameFill.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "theme/UiMetrics.h"
#include "widgets/common/ColorWheel.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
FrameFillButton::FrameFillButton(Container& container, PageFrame frame,
                                 std::function<void(const PageFrame&)> setFrame, QWidget* parent)
    : QAbstractButton(parent),
      container_(container),
      frame_(frame),
      setFrame_(std::move(setFrame)) {
  setObjectName(QStringLiteral("FrameFillButton"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(frame_.hasFill() ? QStringLiteral("Background colour")
                              : QString::fromUtf8("No background — tap to add one"));
  Tooltips::setWait(this, TooltipLook::kQuickWaitMs);
  connect(this, &QAbstractButton::clicked, this, [this] { open(); });
}

QSize FrameFillButton::sizeHint() const {
  const int side = static_cast<int>(UiMetrics::desktop().toolButtonSize);
  return {side, side};
}

void FrameFillButton::open() {
  showAbovePopover(container_, this, new FrameFillPopover(container_, frame_, setFrame_),
                   ToolbarStyle::kFrameFillPopoverHeight);
}

void FrameFillButton::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double px = ToolbarStyle::kFillSwatchPx;
  const QRectF swatch((width() - px) / 2, (height() - px) / 2, px, px);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  // Without a fill only the border is drawn, so whatever lies behind the button shows through the
  // swatch.
  painter.setBrush(frame_.hasFill() ? QBrush(QColor::fromRgba(frame_.fill)) : QBrush(Qt::NoBrush));
  painter.drawRoundedRect(swatch, ToolbarStyle::kFillSwatchRadius, ToolbarStyle::kFillSwatchRadius);
  if (!frame_.hasFill()) {
    // The cross is inset by a quarter of the swatch on each side: a 16 pixel swatch would get a
    // cross 8 pixels wide, 4 pixels from each edge.
    const QRectF cross = swatch.adjusted(px / 4, px / 4, -px / 4, -px / 4);
    painter.setPen(QPen(QColor::fromRgba(colors.textMuted), 1.5));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
  }
}

FrameFillPopover::FrameFillPopover(Container& container, PageFrame frame,
                                   std::function<void(const PageFrame&)> setFrame, QWidget* parent)
    : QWidget(parent),
      container_(container),
      frame_(frame),
      setFrame_(std::move(setFrame)),
      fill_(frame.fill) {
  setObjectName(QStringLiteral("FrameFillPopover"));
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kChoicePopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);
  wheel_ = new ColorWheel(
      fill_, [this](QRgb colour) { set(colour); }, ToolbarStyle::kWheelSide, this);
  column->addWidget(wheel_, 0, Qt::AlignHCenter);
  column->addSpacing(ToolbarStyle::kWheelGapAbove);
  column->addWidget(popoverRule(container_, this));
  column->addSpacing(ToolbarStyle::kWheelGapBelow);
  none_ = new PopoverAction(container_, QStringLiteral("No background"), {}, this);
  column->addWidget(none_);
  // Comes last because refresh uses both wheel_ and none_, which are set only by the lines above.
  refresh();
}

void FrameFillPopover::set(quint32 argb) {
  fill_ = argb;
  refresh();
  // Starts from the frame the popover was opened with, so successive picks replace one another and
  // differ from that frame in the fill alone.
  PageFrame next = frame_;
  next.fill = argb;
  if (setFrame_) setFrame_(next);
}

void FrameFillPopover::refresh() {
  // The wheel needs some colour to show, so without a fill it gets the theme's raised colour,
  // while fill_ stays 0. Opaque black is 0xFF000000 and so still counts as a fill.
  wheel_->setColour(fill_ != 0 ? fill_ : container_.read(themeColorsProvider).state().raised);
  // With nothing to remove the action is an empty function; it is set again on each refresh
  // because a pick on the wheel can bring a fill back.
  none_->setAction(fill_ != 0 ? std::function<void()>([this] { set(0); }) : std::function<void()>());
}

}  // namespace nolvex
