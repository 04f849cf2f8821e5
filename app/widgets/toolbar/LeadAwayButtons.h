#pragma once
// The buttons of the task rows that open the task elsewhere: its canvas, full size or compact
// above the timeline, and its page in the bottom pane ("Hookwork").

#include <QString>
#include <QWidget>
#include <optional>

#include "widgets/toolbar/TaskBoundControl.h"

namespace nolvex {

class Container;
class ToolIcon;

class OpenCanvasToolButton final : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  OpenCanvasToolButton(Container& container, bool compact, QWidget* parent = nullptr);

  void setTaskId(const std::optional<QString>& id);
  void showTask(const TaskBlock* task) override;
  ToolIcon* button() const { return button_; }

 private:
  Container& container_;
  bool compact_;
  ToolIcon* button_;
};

class HomeworkToolButton final : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  explicit HomeworkToolButton(Container& container, QWidget* parent = nullptr);

  void setTaskId(const std::optional<QString>& id);
  void showTask(const TaskBlock* task) override;
  ToolIcon* button() const { return button_; }

 private:
  Container& container_;
  ToolIcon* button_;
};

}  // namespace nolvex
