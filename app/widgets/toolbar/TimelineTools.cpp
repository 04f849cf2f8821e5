/*
 * Builds a horizontal row of buttons whose lock and tool buttons mirror two values held in the
 * container. Taps on these buttons don't touch the widgets: they write to the container, its
 * listeners call refresh(), and refresh() hands the buttons new options. A change made elsewhere
 * therefore shows up by the same path. The remaining buttons open something when tapped and keep
 * the options they were built with.
 */
#include "widgets/toolbar/TimelineTools.h"

#include <QHBoxLayout>

#include "core/cells/Container.h"
#include "state/shell/TourCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "widgets/common/TourAnchor.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/hero/QuotesDialog.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/toolbar/CreateAndFocusButton.h"
#include "widgets/toolbar/LeadAwayButtons.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

struct PointerToolEntry {
  TimelineTool tool;
  const char* tooltip;
  const char* glyph;
};

// The order here is the order on screen. The table's length must match tools_ in the header and
// the literal 5 in both loops, so a new tool means changing all of them.
constexpr PointerToolEntry kPointerTools[] = {
    {TimelineTool::select, "Select", "near_me"},    {TimelineTool::split, "Split", "call_split"},
    {TimelineTool::cut, "Cut", "content_cut"},      {TimelineTool::ping, "Ping", "location_on"},
    {TimelineTool::gapFinder, "Gaps", "more_time"},
};

}  // namespace

TimelineTools::TimelineTools(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("TimelineTools"));
  // The layout's own spacing is zero, so gaps exist only where addSpacing puts them and the
  // dividers get none from here.
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  const int gap = ToolbarStyle::kClusterGap;

  line->addWidget(
      new TourAnchor(container_, TourTarget::CreateBlock, new CreateAndFocusButton(container_)));
  line->addSpacing(gap);
  // The window is looked up at the tap, not now, because this widget may be placed under another
  // parent after construction.
  line->addWidget(
      new ToolIcon(container_, {.icon = QStringLiteral("mic"),
                                .tooltip = QStringLiteral("Voice"),
                                .onTap = [this] { showVoiceCapture(container_, window()); }}));
  line->addSpacing(gap);
  line->addWidget(new ToolIcon(container_, {.icon = QStringLiteral("wb_twilight"),
                                            .tooltip = QString::fromUtf8("Day Plan  \u00B7  Ctrl+P"),
                                            .onTap = [this] { showDayPlan(container_, window()); }}));
  line->addSpacing(gap);
  // Without a selected task the homework button only says what it needs.
  line->addWidget(new HomeworkToolButton(container_));
  line->addSpacing(gap);
  line->addWidget(
      new ToolIcon(container_, {.icon = QStringLiteral("format_quote"),
                                .tooltip = QStringLiteral("Quotes"),
                                .onTap = [this] { showQuotesDialog(container_, window()); }}));
  line->addWidget(new ToolbarDivider(container_));
  // Built without a tap action or active state; refresh() supplies both.
  lock_ = new ToolIcon(container_, {.icon = QStringLiteral("lock_open"),
                                    .tooltip = QStringLiteral("Lock timeline")});
  line->addWidget(lock_);
  line->addWidget(new ToolbarDivider(container_));
  for (int i = 0; i < 5; ++i) {
    if (i > 0) line->addSpacing(gap);
    tools_[i] = new ToolIcon(container_, {.icon = QString::fromUtf8(kPointerTools[i].glyph),
                                          .tooltip = QString::fromUtf8(kPointerTools[i].tooltip)});
    line->addWidget(tools_[i]);
  }

  // Both listeners go through the same full refresh. The direct call below sets the initial state
  // and must follow the loop, since refresh() dereferences lock_ and each entry of tools_.
  container_.listen(timelineLockedProvider, this, [this](bool) { refresh(); });
  container_.listen(timelineToolProvider, this, [this](TimelineTool) { refresh(); });
  refresh();
}

void TimelineTools::tapTool(Container& container, TimelineTool tool) {
  if (tool == TimelineTool::select) {
    container.set(timelineToolProvider, TimelineTool::select);
    container.set(selectedPingIdProvider, std::optional<QString>());
    return;
  }
  // With split current, a tap on split returns to select, while a tap on cut goes straight to cut.
  const bool current = container.read(timelineToolProvider) == tool;
  container.set(timelineToolProvider, current ? TimelineTool::select : tool);
}

void TimelineTools::refresh() {
  Container& c = container_;
  const bool locked = c.read(timelineLockedProvider);
  // The tap action captures the lock state as of this refresh and writes its opposite. It stays
  // right because a lock change runs refresh() again and replaces the action.
  lock_->setOptions(
      {.icon = locked ? QStringLiteral("lock") : QStringLiteral("lock_open"),
       .tooltip = locked ? QStringLiteral("Unlock timeline") : QStringLiteral("Lock timeline"),
       .onTap = [&c, locked] { c.set(timelineLockedProvider, !locked); },
       .active = locked});
  const TimelineTool current = c.read(timelineToolProvider);
  // Passes icon and tooltip again along with the active flag, as the options are set as one whole.
  for (int i = 0; i < 5; ++i) {
    const PointerToolEntry& entry = kPointerTools[i];
    tools_[i]->setOptions({.icon = QString::fromUtf8(entry.glyph),
                           .tooltip = QString::fromUtf8(entry.tooltip),
                           .onTap = [&c, tool = entry.tool] { tapTool(c, tool); },
                           .active = current == entry.tool});
  }
}

}  // namespace nolvex
