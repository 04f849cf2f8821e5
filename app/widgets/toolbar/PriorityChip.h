#pragma once
// The selectable priority chip of the recipe builder: the priority's label in a bordered chip,
// drawn in the accent colour with a light fill when selected.

#include <QAbstractButton>
#include <functional>

#include "models/task/TaskEnums.h"

namespace nolvex {

class Container;
struct TarpinColors;

class PriorityChip final : public QAbstractButton {
  Q_OBJECT

 public:
  struct Face {
    QColor border;
    QColor fill;
    QColor text;
  };

  PriorityChip(Container& container, TaskPriority priority, bool selected,
               std::function<void()> onTap, QWidget* parent = nullptr);

  TaskPriority priority() const { return priority_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  Face face(const TarpinColors& colors) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  TaskPriority priority_;
  bool selected_;
  std::function<void()> onTap_;
};

}  // namespace nolvex
