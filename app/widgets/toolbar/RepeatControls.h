#pragma once
// The repeat controls of the single-task rows: the every-N-days stepper, the weekly goal stepper
// (only for a task that repeats every N days) and the adaptive spacing button. Each write goes to
// the repository at once.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/toolbar/TaskBoundControl.h"

namespace nolvex {

class Container;
class ToolIcon;

// The interval's label: "Never" below 1, "Daily", "Weekly", else "N days".
QString repeatLabel(int days);
// The weekly goal's label: "no goal" below 1, else "N× / wk".
QString weeklyTargetLabel(int goal);

// The one-line label between a stepper's buttons, cut with an ellipsis.
class StepLabel final : public QWidget {
  Q_OBJECT

 public:
  enum class Look { muted, accent, accent2 };

  explicit StepLabel(Container& container, QWidget* parent = nullptr);

  void setContent(const QString& text, Look look, bool faded);
  const QString& text() const { return text_; }
  Look look() const { return look_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  Container& container_;
  QString text_;
  Look look_ = Look::muted;
  bool faded_ = false;
};

// A minus button, a label and a plus button; each button is enabled exactly when it has a tap.
class LabelledStepper : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  explicit LabelledStepper(Container& container, QWidget* parent = nullptr);

  ToolIcon* minusButton() const { return minus_; }
  ToolIcon* plusButton() const { return plus_; }
  StepLabel* label() const { return label_; }

 protected:
  void setParts(const QString& lessTip, std::function<void()> less, const QString& moreTip,
                std::function<void()> more);

  Container& container_;

 private:
  ToolIcon* minus_;
  StepLabel* label_;
  ToolIcon* plus_;
};

class RepeatStepper final : public LabelledStepper {
  Q_OBJECT

 public:
  static constexpr int kMaxDays = 60;

  explicit RepeatStepper(Container& container, QWidget* parent = nullptr);
  void showTask(const TaskBlock* task) override;
};

class WeeklyTargetStepper final : public LabelledStepper {
  Q_OBJECT

 public:
  static constexpr int kMaxGoal = 7;

  explicit WeeklyTargetStepper(Container& container, QWidget* parent = nullptr);
  // Hidden unless the task is present and repeats every N days.
  void showTask(const TaskBlock* task) override;
};

class AdaptiveReviewButton final : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  explicit AdaptiveReviewButton(Container& container, QWidget* parent = nullptr);
  void showTask(const TaskBlock* task) override;
  ToolIcon* button() const { return button_; }

 private:
  Container& container_;
  ToolIcon* button_;
};

}  // namespace nolvex
