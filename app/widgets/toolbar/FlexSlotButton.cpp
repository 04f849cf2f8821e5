/*
 * Keeps one toolbar button in step with the selection, the selected task's row and the theme. A
 * selection change first moves the row watch to the new task, then refresh() derives everything
 * else: the cached task, the icon, the tooltip and the action. A tap leads to the recap or to the
 * share popover, depending on which form refresh() set last.
 */
#include "widgets/toolbar/FlexSlotButton.h"

#include <QHBoxLayout>

#include "core/cells/Container.h"
#include "state/repository/TaskCells.h"
#include "state/share/ShareHost.h"
#include "state/share/ShareHostCells.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/share/RecapSheet.h"
#include "widgets/toolbar/SharePopover.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

_FlexSlotButton::_FlexSlotButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("FlexSlotButton"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(button_);
  container_.listen(selectionProvider, this, [this](const auto&) {
    // Goes first, because refresh() reads the row of watchedId_.
    followSelection();
    refresh();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { refresh(); });
  followSelection();
  refresh();
}

void _FlexSlotButton::followSelection() {
  const std::optional<QString> id = container_.read(selectionProvider).state().soleId();
  // The same sole task keeps its present watch; a new one replaces it, and no sole task leaves an
  // empty subscription.
  if (id == watchedId_) return;
  watchedId_ = id;
  rowWatch_ =
      id ? container_.subscribe(blockStreamProvider(*id), [this](const auto&) { refresh(); })
         : Subscription();
}

void _FlexSlotButton::refresh() {
  // Cleared first, so a row that has not loaded yet also falls back to the recap.
  task_.reset();
  if (watchedId_) {
    const auto& row = container_.read(blockStreamProvider(*watchedId_));
    // A task in the trash counts as gone.
    if (row.hasValue() && row.value() && !row.value()->deleted) task_ = row.value();
  }
  const QRgb accent = container_.read(themeColorsProvider).state().accent;
  Container& c = container_;
  if (!task_) {
    button_->setOptions(
        {.icon = QStringLiteral("auto_awesome"),
         .tooltip = QStringLiteral("Recap — flex your streak, consistency, and top moments"),
         .onTap = [&c, this] { showRecap(c, window()); },
         .tint = accent});
    return;
  }
  button_->setOptions({.icon = QStringLiteral("ios_share"),
                       .tooltip = QStringLiteral("Share, export, or back up this task"),
                       .onTap =
                           [&c, this] {
                             // Reads task_ at the tap and not when the options were set, so the
                             // popover gets the latest row.
                             if (task_) _openShare(c, button_, *task_);
                           },
                       .tint = accent});
}

// The height is settled before the popover is shown and depends on whether the host can publish,
// as that changes the number of entries. Four entries give 4 * 56 = 224.
AbovePopover* _openShare(Container& container, QWidget* control, const TaskBlock& task) {
  const bool canPublish = container.read(shareHostProvider)->canPublish();
  const int height = _SharePopover::entryCount(task, canPublish) * ToolbarStyle::kShareEntryHeight;
  auto* popover = new _SharePopover(container, control, task);
  return showAbovePopover(container, control, popover, height).data();
}

}  // namespace nolvex
