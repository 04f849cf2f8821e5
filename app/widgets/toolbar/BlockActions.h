#pragma once
// The action row of the selected tasks: the multi-selection row's place when several are
// selected, else the full, locked, unscheduled or hard-locked row of the one task. It computes
// its row model on every change and every clock tick and touches its widgets only when the model
// changed.

#include <QList>
#include <QWidget>
#include <optional>

#include "core/cells/Subscription.h"
#include "state/toolbar/TaskActionRow.h"

class QHBoxLayout;

namespace nolvex {

class Container;
struct TaskBlock;

class BlockActions final : public QWidget {
  Q_OBJECT

 public:
  // The object name of the row of several selected tasks.
  static constexpr const char* kMultiSelectionSlot = "ToolbarMultiSelectionSlot";

  explicit BlockActions(Container& container, QWidget* parent = nullptr);

  const TaskActionRowModel& model() const { return model_; }
  // The widget of the control, or none when the row has no such control.
  QWidget* controlWidget(TaskAction action) const;
  // How many widgets the row has made since it was built.
  int widgetsMade() const { return widgetsMade_; }

  // Reads the cells and the clock again and applies the row when it changed.
  void refresh();

 private:
  void followSelection();
  std::optional<TaskBlock> currentTask() const;
  void apply(TaskActionRowModel model);
  void rebuild();
  QWidget* makeControl(const TaskActionControl& control);
  // The controls built here whose place the row model only keeps.
  QWidget* makeSlotControl(TaskAction action);
  void updateControl(QWidget* widget, const TaskActionControl& control);
  void run(TaskAction action, QWidget* anchor);

  Container& container_;
  QHBoxLayout* line_;
  TaskActionRowModel model_;
  bool applied_ = false;
  QList<QWidget*> widgets_;
  std::optional<QString> watchedId_;
  Subscription rowWatch_;
  Subscription clockWatch_;
  int widgetsMade_ = 0;
};

}  // namespace nolvex
