/*
 * Two icon buttons that open a task elsewhere by writing its id into shared cells. showTask
 * reduces the task to its id, or to nothing for null, and setTaskId then rebuilds the icon's
 * options as a whole, with a tap action only when there is an id. The action keeps a copy of the
 * id, so the task passed to showTask need not outlive the call.
 */
#include "widgets/toolbar/LeadAwayButtons.h"

#include <QHBoxLayout>

#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/TopPaneHeight.h"
#include "widgets/common/toolbar/ToolIcon.h"

namespace nolvex {
namespace {

void holdLeadAwayButton(QWidget* owner, ToolIcon* button) {
  auto* row = new QHBoxLayout(owner);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button);
}

}  // namespace

OpenCanvasToolButton::OpenCanvasToolButton(Container& container, bool compact, QWidget* parent)
    : QWidget(parent),
      container_(container),
      compact_(compact),
      button_(new ToolIcon(container, {}, this)) {
  setObjectName(compact ? QStringLiteral("CompactCanvasButton")
                        : QStringLiteral("OpenCanvasButton"));
  holdLeadAwayButton(this, button_);
  // Starts without a task, which gives the still empty icon its glyph and tooltip but no tap
  // action.
  setTaskId(std::nullopt);
}

void OpenCanvasToolButton::showTask(const TaskBlock* task) {
  setTaskId(task ? std::optional<QString>(task->id) : std::nullopt);
}

void OpenCanvasToolButton::setTaskId(const std::optional<QString>& id) {
  ToolIconOptions options{
      .icon = compact_ ? QStringLiteral("view_agenda") : QStringLiteral("edit_note"),
      .tooltip = compact_ ? QStringLiteral("Watch and take notes — opens the canvas at a compact "
                                           "size, timeline still visible")
                          : QStringLiteral("Open canvas")};
  if (id) {
    // The action captures the container and copies of the id and the mode instead of this widget,
    // so it uses none of the widget's members when it runs. The container must outlive the button.
    Container& c = container_;
    const bool compact = compact_;
    options.onTap = [&c, taskId = *id, compact] {
      // The task's own page.
      c.set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{taskId, 1}));
      // Only the compact variant changes the height of the top pane; the other leaves it as it is.
      if (compact) c.read(topPaneHeightProvider).setCompact();
    };
  }
  button_->setOptions(std::move(options));
}

HomeworkToolButton::HomeworkToolButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("HomeworkButton"));
  holdLeadAwayButton(this, button_);
  setTaskId(std::nullopt);
}

void HomeworkToolButton::showTask(const TaskBlock* task) {
  setTaskId(task ? std::optional<QString>(task->id) : std::nullopt);
}

void HomeworkToolButton::setTaskId(const std::optional<QString>& id) {
  // The options are built afresh each time, so going back to no task drops the earlier tap action
  // and its id, and the tooltip then asks for a task.
  ToolIconOptions options{.icon = QStringLiteral("menu_book"),
                          .tooltip = id ? QStringLiteral("Hookwork")
                                        : QStringLiteral("Hookwork — select a task first")};
  if (id) {
    Container& c = container_;
    options.onTap = [&c, taskId = *id] {
      c.set(bottomInspectorTaskProvider, std::optional<QString>(taskId));
    };
  }
  button_->setOptions(std::move(options));
}

}  // namespace nolvex
