/*
 * Builds the row of tools that arrange a group of blocks: direction, wrapping, gap, padding, fill,
 * corners, edge and alignment. Icons, tooltips and active marks are taken from the frame given at
 * construction. The tools made here do not alter that frame: change() edits a copy and hands it to
 * the caller's callback. The icons therefore show a new state only once the row is built again
 * with the new frame.
 */
#include "widgets/toolbar/FrameArrangeTools.h"

#include <QHBoxLayout>
#include <array>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/FrameFill.h"
#include "widgets/toolbar/StepperTool.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

constexpr std::array<double, 4> kFrameCornerCycle = {0, 8, 16, 28};

QString frameAlignIcon(FrameAlign align) {
  switch (align) {
    case FrameAlign::start:
      return QStringLiteral("format_align_left");
    case FrameAlign::center:
      return QStringLiteral("format_align_center");
    case FrameAlign::end:
      return QStringLiteral("format_align_right");
    case FrameAlign::stretch:
      return QStringLiteral("format_align_justify");
  }
  return QStringLiteral("format_align_justify");
}

}  // namespace

// Finds the first step that is not below the radius and returns the one after it, wrapping round
// at the end: 8 gives 16, and 28 gives 0. A radius between two steps counts as the higher one, so
// 10 is taken as 16 and gives 28. Anything above 28 matches no step and starts again at 0.
double nextCornerRadius(double radius) {
  for (std::size_t i = 0; i < kFrameCornerCycle.size(); ++i) {
    if (kFrameCornerCycle[i] >= radius) {
      return i + 1 < kFrameCornerCycle.size() ? kFrameCornerCycle[i + 1] : kFrameCornerCycle[0];
    }
  }
  return kFrameCornerCycle[0];
}

// The cycle is start, center, end, stretch and back to start, so four taps return to where they
// began. A value outside the enum also leads to start.
FrameAlign nextFrameAlign(FrameAlign align) {
  switch (align) {
    case FrameAlign::start:
      return FrameAlign::center;
    case FrameAlign::center:
      return FrameAlign::end;
    case FrameAlign::end:
      return FrameAlign::stretch;
    case FrameAlign::stretch:
      return FrameAlign::start;
  }
  return FrameAlign::start;
}

QString frameAlignName(FrameAlign align) {
  switch (align) {
    case FrameAlign::start:
      return QStringLiteral("start");
    case FrameAlign::center:
      return QStringLiteral("center");
    case FrameAlign::end:
      return QStringLiteral("end");
    case FrameAlign::stretch:
      return QStringLiteral("stretch");
  }
  // A value outside the enum is named as stretch, matching the icon chosen by frameAlignIcon().
  return QStringLiteral("stretch");
}

FrameArrangeTools::FrameArrangeTools(Container& container, PageFrame frame,
                                     std::function<void(const PageFrame&)> setFrame, QWidget* parent)
    : QWidget(parent), frame_(frame), setFrame_(std::move(setFrame)) {
  setObjectName(QStringLiteral("FrameArrangeTools"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(ToolbarStyle::kClusterGap);
  // The icons are made without a parent; adding them to the layout gives them this widget as
  // parent, which then owns them.
  auto add = [&](ToolIconOptions options) { line->addWidget(new ToolIcon(container, std::move(options))); };

  add({.icon = QStringLiteral("south"),
       .tooltip = QStringLiteral("Stack downward"),
       .onTap = [this] { change([](PageFrame& f) { f.direction = FrameDirection::column; }); },
       .active = !frame_.isRow()});
  add({.icon = QStringLiteral("east"),
       .tooltip = QStringLiteral("Lay out across"),
       .onTap = [this] { change([](PageFrame& f) { f.direction = FrameDirection::row; }); },
       .active = frame_.isRow()});
  // Wrapping is offered only while the blocks lie across. Switching to a column leaves the wrap
  // value in the frame, so it is back when the row direction returns.
  if (frame_.isRow()) {
    add({.icon = QStringLiteral("wrap_text"),
         .tooltip = frame_.wrap
                        ? QString::fromUtf8("Wrapping — folds onto another line on a narrow screen")
                        : QString::fromUtf8("Not wrapping — stays one line and squashes"),
         .onTap = [this] { change([](PageFrame& f) { f.wrap = !f.wrap; }); },
         .active = frame_.wrap});
  }
  line->addWidget(new ToolbarDivider(container));

  // The steppers work in whole numbers while the frame holds fractions: a gap of 7.6 is shown as
  // 8. The frame keeps its 7.6 until a stepper reports a value.
  const auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
  line->addWidget(new StepperTool(
      container, whole(frame_.gap),
      {0, 200, 2, QStringLiteral("Gap between blocks"), QStringLiteral("Tighter"),
       QStringLiteral("Looser")},
      [this](int v) { change([v](PageFrame& f) { f.gap = v; }); }));
  line->addWidget(new StepperTool(
      container, whole(frame_.padding),
      {0, 200, 2, QStringLiteral("Padding inside the group"), QStringLiteral("Tighter edge"),
       QStringLiteral("Looser edge")},
      [this](int v) { change([v](PageFrame& f) { f.padding = v; }); }));
  line->addWidget(new ToolbarDivider(container));

  // The fill button gets the frame and the callback themselves, so its edits do not pass through
  // change().
  line->addWidget(new FrameFillButton(container, frame_, setFrame_));
  const bool rounded = frame_.radius > 0;
  add({.icon = rounded ? QStringLiteral("rounded_corner") : QStringLiteral("crop_square"),
       .tooltip = rounded ? QString::fromUtf8("Corners: %1 — tap to cycle").arg(whole(frame_.radius))
                          : QString::fromUtf8("Square corners — tap to round"),
       .onTap = [this] { change([](PageFrame& f) { f.radius = nextCornerRadius(f.radius); }); },
       .active = rounded});
  const bool edged = frame_.hasBorder();
  Container* c = &container;
  add({.icon = edged ? QStringLiteral("border_outer") : QStringLiteral("border_clear"),
       .tooltip = edged ? QStringLiteral("Remove the edge") : QStringLiteral("Add a hairline edge"),
       .onTap =
           [this, c, edged] {
             // Whether to add or remove is fixed when the row is built, but the colour is read at
             // the tap, so a new edge takes the theme's present border colour. Removing the edge
             // writes 0.
             const quint32 border = edged ? 0u : c->read(themeColorsProvider).state().border;
             change([border](PageFrame& f) { f.border = border; });
           },
       .active = edged});
  line->addWidget(new ToolbarDivider(container));

  add({.icon = frameAlignIcon(frame_.align),
       .tooltip = QString::fromUtf8("Align: %1 — tap to cycle").arg(frameAlignName(frame_.align)),
       .onTap = [this] { change([](PageFrame& f) { f.align = nextFrameAlign(f.align); }); }});
}

// Each edit starts from the whole stored frame, so the fields it does not touch are passed on
// unchanged. Without a callback the edited copy is simply dropped.
void FrameArrangeTools::change(const std::function<void(PageFrame&)>& edit) const {
  PageFrame next = frame_;
  edit(next);
  if (setFrame_) setFrame_(next);
}

}  // namespace nolvex
