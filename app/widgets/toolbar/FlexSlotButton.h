#pragma once
// The last button of the toolbar's trailing cluster: the recap while no single live task is
// selected, and the share popover of the one selected task.

#include <QWidget>
#include <optional>

#include "core/cells/Subscription.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class AbovePopover;
class Container;
class ToolIcon;

class FlexSlotButton final : public QWidget {
  Q_OBJECT

 public:
  explicit FlexSlotButton(Container& container, QWidget* parent = nullptr);

  // The sole selected task's live row, or none.
  const std::optional<TaskBlock>& task() const { return task_; }
  ToolIcon* button() const { return button_; }

 private:
  void followSelection();
  void refresh();

  Container& container_;
  ToolIcon* button_;
  std::optional<QString> watchedId_;
  Subscription rowWatch_;
  std::optional<TaskBlock> task_;
};

// Opens the share popover for the task above the control, 56 pixels high per entry it shows.
AbovePopover* _openShare(Container& container, QWidget* control, const TaskBlock& task);

}  // namespace nolvex
