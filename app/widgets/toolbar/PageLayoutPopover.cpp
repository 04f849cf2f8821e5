/*
 * Ties a toolbar button to a popover of section check boxes and two bulk actions. The button
 * redraws itself from pageLayoutToolbarProvider and, on a tap, hands the popover a copy of the
 * published controller. Inside the popover each change runs through set(), which replaces layout_,
 * has refresh() bring rows and actions into line, and then passes the layout to the controller's
 * applyLayout. The rows hold no truth of their own: layout_ decides what they show.
 */
#include "widgets/toolbar/PageLayoutPopover.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/PopoverCheckRow.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a section is added. A value outside the cases gets an empty label.
QString pageLayoutSectionLabel(PageSection section) {
  switch (section) {
    case PageSection::title:
      return QStringLiteral("Title");
    case PageSection::properties:
      return QStringLiteral("Properties");
    case PageSection::description:
      return QStringLiteral("Notes");
    case PageSection::checklist:
      return QStringLiteral("Checklist");
    case PageSection::subtasks:
      return QStringLiteral("Sub-tasks");
    case PageSection::comments:
      return QStringLiteral("Comments");
    case PageSection::canvas:
      return QStringLiteral("Canvas");
    case PageSection::board:
      return QStringLiteral("Board");
    case PageSection::voice:
      return QStringLiteral("Voice note");
    case PageSection::attachments:
      return QStringLiteral("Files");
    case PageSection::utilities:
      return QStringLiteral("Logged time");
  }
  return {};
}

// The order comes from PageSectionX::all(), and the popover's rows follow it. With firstPage
// false, comments is dropped while canvas stays.
QList<PageSection> offeredPageSections(bool firstPage) {
  QList<PageSection> offered;
  for (PageSection section : PageSectionX::all()) {
    const bool onEveryPage = section == PageSection::title || section == PageSection::description ||
                             section == PageSection::checklist || section == PageSection::canvas;
    if (firstPage || onEveryPage) offered << section;
  }
  return offered;
}

// A count of 1 gives "1 section left out of this page", 3 gives "3 sections left out of this
// page". Zero or less gives the hint instead.
QString pageLayoutTooltip(int hiddenCount) {
  if (hiddenCount <= 0) return QStringLiteral("Page layout — leave sections out");
  return QStringLiteral("%1 section%2 left out of this page")
      .arg(hiddenCount)
      .arg(hiddenCount == 1 ? QString() : QStringLiteral("s"));
}

// layout_ and sections_ are read from controller_, not from the parameter, which has been moved
// from by then. This relies on controller_ being declared before both in the class.
PageLayoutPopover::PageLayoutPopover(Container& container, PageLayoutController controller,
                                     QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      layout_(controller_.layout),
      sections_(offeredPageSections(controller_.isFirstPage)) {
  setObjectName(QStringLiteral("PageLayoutPopover"));
  setFixedWidth(ToolbarStyle::kPageLayoutPopoverWidth);
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kPageLayoutPopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(2);
  column->addWidget(popoverCaption(container, QStringLiteral("ON THIS PAGE"), this));
  for (PageSection section : sections_) {
    // The callback ignores the value it is given and toggles the section in layout_. The tick
    // itself changes only when refresh() calls setOn.
    auto* row = new PopoverCheckRow(
        container, pageLayoutSectionLabel(section), layout_.shows(section), true,
        [this, section](bool) { set(layout_.toggle(section)); }, this);
    column->addWidget(row);
    // rows_ and sections_ must stay parallel: refresh() pairs them by index.
    rows_ << row;
  }
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette dividerPalette = divider->palette();
  dividerPalette.setColor(QPalette::Window,
                          QColor::fromRgba(container.read(themeColorsProvider).state().border));
  divider->setPalette(dividerPalette);
  column->addSpacing(4);
  column->addWidget(divider);
  column->addSpacing(4);
  auto* actions = new QHBoxLayout;
  actions->setSpacing(ToolbarStyle::kWeekdayChipGap);
  // Both actions start without a callback and so disabled; refresh() below gives them one where it
  // applies. They must exist before that call, which uses both pointers.
  onlyBlocks_ = new PopoverAction(container, QStringLiteral("Only blocks"), {}, this);
  showAll_ = new PopoverAction(container, QStringLiteral("Show all"), {}, this);
  actions->addWidget(onlyBlocks_, 1);
  actions->addWidget(showAll_, 1);
  column->addLayout(actions);
  refresh();
}

// Every edit comes through here, from a row or from an action. The popover's own state is updated
// first, so the display does not wait for the store; a controller without applyLayout changes only
// this copy.
void PageLayoutPopover::set(const PageLayout& layout) {
  layout_ = layout;
  refresh();
  // Stored at once and not awaited; the popover keeps its own copy and stays open.
  if (controller_.applyLayout) controller_.applyLayout(layout_);
}

void PageLayoutPopover::refresh() {
  for (qsizetype i = 0; i < rows_.size(); ++i) rows_[i]->setOn(layout_.shows(sections_[i]));
  // An empty function disables the action, here once the layout is already focused. It is spelled
  // out as std::function so that both branches of the conditional have a common type.
  onlyBlocks_->setAction(layout_.isFocused() ? std::function<void()>()
                                             : [this] { set(layout_.focused()); });
  showAll_->setAction(layout_.hidden.isEmpty() ? std::function<void()>()
                                               : [this] { set(layout_.full()); });
}

PageLayoutButton::PageLayoutButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("PageLayoutButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
  // Later changes arrive through the listener; the direct call below sets the first state.
  container_.listen(pageLayoutToolbarProvider, this, [this](const auto&) { follow(); });
  follow();
}

void PageLayoutButton::showTask(const TaskBlock*) {
  // The button follows the inspector's handle, not the task row.
}

void PageLayoutButton::follow() {
  const std::optional<PageLayoutController>& held = container_.read(pageLayoutToolbarProvider);
  // Without a published handle the button takes no room.
  setVisible(held.has_value());
  if (!held) {
    // These options carry no tap callback or tooltip, so nothing of a withdrawn handle stays on
    // the button.
    button_->setOptions({.icon = QStringLiteral("view_quilt")});
    return;
  }
  const int hiddenCount = static_cast<int>(held->layout.hidden.size());
  Container& c = container_;
  button_->setOptions(
      {.icon = hiddenCount > 0 ? QStringLiteral("dashboard") : QStringLiteral("view_quilt"),
       .tooltip = pageLayoutTooltip(hiddenCount),
       .onTap =
           [&c, this] {
             // The handle is read again at the tap, so the popover opens on the layout of that
             // moment, and not at all if the handle has gone.
             const auto& now = c.read(pageLayoutToolbarProvider);
             if (!now) return;
             auto* popover = new PageLayoutPopover(c, *now);
             // popover_ is a QPointer and turns null when the popover is destroyed, so it does not
             // keep it alive.
             popover_ = popover;
             showAbovePopover(c, button_, popover, ToolbarStyle::kPageLayoutPopoverHeight);
           },
       .active = hiddenCount > 0});
}

}  // namespace nolvex
