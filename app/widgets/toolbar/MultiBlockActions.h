#pragma once
// The action row while several tasks are selected: the count, one colour and one priority for
// all, "Group" or "Ungroup" by the group they share, "Routine", "Pack" and "Delete All". Every
// action works on the ids the row was built with.

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/cells/Subscription.h"

class QLabel;

class QPushButton;

namespace nolvex {

class Container;
class ToolIcon;

// "Make a routine": the sentence, the name field (Enter submits) and "Create". A name that is
// blank once trimmed keeps the popover open.
class RoutineNamePopover final : public QWidget {
  Q_OBJECT

 public:
  RoutineNamePopover(Container& container, int taskCount,
                     std::function<void(const QString&)> submit, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* bodyLabel() const { return body_; }
  QLineEdit* nameField() const { return field_; }
  QPushButton* createButton() const { return create_; }

 private:
  void submitName();

  std::function<void(const QString&)> submit_;
  QLabel* title_;
  QLabel* body_;
  QLineEdit* field_;
  QPushButton* create_;
};

// The priority for all: an outlined flag that opens the priority menu.
class MultiPriorityButton final : public QWidget {
  Q_OBJECT

 public:
  MultiPriorityButton(Container& container, QStringList ids, QWidget* parent = nullptr);

  ToolIcon* button() const { return button_; }
  // The open menu, while it is open.
  QMenu* menu() const { return menu_; }

 private:
  void openMenu();

  Container& container_;
  QStringList ids_;
  ToolIcon* button_;
  QPointer<QMenu> menu_;
};

class MultiBlockActions final : public QWidget {
  Q_OBJECT

 public:
  MultiBlockActions(Container& container, QStringList ids, QWidget* parent = nullptr);

  const QStringList& ids() const { return ids_; }
  QLabel* countLabel() const { return count_; }
  ToolIcon* themeButton() const { return theme_; }
  MultiPriorityButton* priorityButton() const { return priority_; }
  // "Group" or "Ungroup", by the shared group id.
  ToolIcon* groupButton() const { return group_; }
  ToolIcon* routineButton() const { return routine_; }
  ToolIcon* packButton() const { return pack_; }
  ToolIcon* deleteButton() const { return delete_; }

 private:
  void showGroup();
  void makeRoutine();

  Container& container_;
  QStringList ids_;
  QLabel* count_;
  ToolIcon* theme_;
  MultiPriorityButton* priority_;
  ToolIcon* group_;
  ToolIcon* routine_;
  ToolIcon* pack_;
  ToolIcon* delete_;
  Subscription groupWatch_;
};

}  // namespace nolvex
