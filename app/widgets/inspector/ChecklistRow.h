#pragma once
// One step of the checklist editor: the tick box, the text, the checkpoint, the effort badge, the
// nesting action and the delete action; it shades itself while the pointer is over it.

#include <QWidget>
#include <functional>

#include "models/task/ChecklistItem.h"

class QLabel;

namespace nolvex {

class Container;
class ChecklistTickBox;
class EffortBadge;
class MiniAction;

// What a row's controls do, in the order the row is given them.
struct ChecklistRowActions {
  std::function<void()> tick;
  std::function<void()> remove;
  std::function<void()> nextEffort;
  std::function<void()> makeSubStep;
  std::function<void()> moveOut;
  std::function<void()> pickCheckpoint;
  std::function<void()> clearCheckpoint;
};

class ChecklistRow final : public QWidget {
  Q_OBJECT

 public:
  // canIndent: the step is top level and has a step to go under.
  ChecklistRow(Container& container, const ChecklistItem& step, bool canIndent,
               ChecklistRowActions actions, QWidget* parent = nullptr);

  const ChecklistItem& step() const { return step_; }
  bool isHovered() const { return hovered_; }
  ChecklistTickBox* tickBox() const { return tick_; }
  QLabel* textLabel() const { return text_; }
  // The clock icon, or the chip of a set checkpoint.
  MiniAction* checkpointAction() const { return checkpoint_; }
  EffortBadge* effortBadge() const { return effort_; }
  // "Make a sub-step" or "Move out"; none when the step offers neither.
  MiniAction* nestingAction() const { return nesting_; }
  MiniAction* deleteAction() const { return delete_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setHovered(bool hovered);

  Container& container_;
  ChecklistItem step_;
  bool hovered_ = false;
  ChecklistTickBox* tick_;
  QLabel* text_;
  MiniAction* checkpoint_;
  EffortBadge* effort_;
  MiniAction* nesting_ = nullptr;
  MiniAction* delete_;
};

}  // namespace nolvex
