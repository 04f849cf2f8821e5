#pragma once
// The priority menu (the five priorities in order, each with its icon in its colour) and the
// priority button of the task rows that opens it; the multi-selection row opens the same menu.

#include <QPointer>
#include <functional>

#include "models/task/TaskEnums.h"
#include "widgets/toolbar/BorderedMenuButton.h"

class QIcon;
#include <QMenu>
class QWidget;

namespace nolvex {

// The menu's entry icon of the priority: its glyph in its colour.
QIcon priorityMenuIcon(TaskPriority priority);

// A menu of the five priorities in the theme's colours that calls onPick with the chosen one and
// deletes itself when it closes; dismissing it calls nothing. Not yet shown.
QMenu* makePriorityMenu(const TarpinColors& colors, QWidget* parent,
                        std::function<void(TaskPriority)> onPick);

// The priority button: the look of the task's priority; its menu sets the task's priority.
class PriorityButton final : public BorderedMenuButton {
  Q_OBJECT

 public:
  PriorityButton(Container& container, QWidget* parent = nullptr);

  // The task the menu writes to.
  void setTaskId(const QString& id) { taskId_ = id; }
  // The open menu, while it is open.
  QMenu* menu() const { return menu_; }

 protected:
  void openMenu() override;

 private:
  QString taskId_;
  QPointer<QMenu> menu_;
};

}  // namespace nolvex
