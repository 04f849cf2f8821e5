#pragma once
// The weekday repeat: the button of the single-task rows, and the popover in which the days are
// chosen, one by one or by a preset, and committed with "Set" or "Stop repeating".

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <functional>
#include <set>

#include "widgets/toolbar/TaskBoundControl.h"

namespace nolvex {

class Container;
class ToolIcon;

// A bordered chip with a label: accent border, label and light fill while selected.
class RecurrenceChip final : public QAbstractButton {
  Q_OBJECT

 public:
  RecurrenceChip(Container& container, const QString& label, std::function<void()> onTap,
                 QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  std::function<void()> onTap_;
  bool selected_ = false;
};

class WeekdaySetPopover final : public QWidget {
  Q_OBJECT

 public:
  // commit gets the chosen set (empty: no repeat); the popover closes itself right after.
  WeekdaySetPopover(Container& container, std::set<int> start, bool hasRule,
                    std::function<void(const std::set<int>&)> commit, QWidget* parent = nullptr);

  const std::set<int>& selected() const { return selected_; }
  // The chips in order: seven days, then "Every weekday", "Weekends", "Every day".
  const QList<RecurrenceChip*>& chips() const { return chips_; }
  QAbstractButton* stopButton() const { return stop_; }
  QAbstractButton* setButton() const { return set_; }

 private:
  void toggle(int day);
  void preset(std::set<int> days);
  void commitSet(const std::set<int>& days);
  void refresh();

  std::set<int> selected_;
  std::function<void(const std::set<int>&)> commit_;
  QList<RecurrenceChip*> chips_;
  QAbstractButton* stop_ = nullptr;
  QAbstractButton* set_ = nullptr;
};

class WeekdaySetButton final : public QWidget, public TaskBoundControl {
  Q_OBJECT

 public:
  explicit WeekdaySetButton(Container& container, QWidget* parent = nullptr);
  void showTask(const TaskBlock* task) override;
  ToolIcon* button() const { return button_; }

 private:
  void pickDays(const QString& id, std::set<int> start, bool hasRule);

  Container& container_;
  ToolIcon* button_;
};

}  // namespace nolvex
