#pragma once
// A control of the single-task rows that draws from the selected task's row itself: the action
// row hands it the row (none while the task is absent) on every change.

namespace nolvex {

struct TaskBlock;

class TaskBoundControl {
 public:
  virtual ~TaskBoundControl() = default;
  // task is none while the selected task has not arrived or is gone.
  virtual void showTask(const TaskBlock* task) = 0;
};

}  // namespace nolvex
