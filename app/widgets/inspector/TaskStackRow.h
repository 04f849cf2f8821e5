#pragma once
// The routine a task belongs to: a card with the routine's name, its size and streak, and a
// leave button that takes the task out of the routine and keeps the task.

#include <QString>
#include <QWidget>

#include "core/cells/Subscription.h"

class QLabel;

namespace nolvex {

class Container;
class ElidedLabel;
class GlyphButton;

class TaskStackRow final : public QWidget {
  Q_OBJECT

 public:
  TaskStackRow(Container& container, QString taskId, QWidget* parent = nullptr);

  ElidedLabel* nameLabel() const { return name_; }
  QLabel* lineLabel() const { return line_; }
  GlyphButton* leaveButton() const { return leave_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString taskId_;
  ElidedLabel* name_;
  QLabel* line_;
  GlyphButton* leave_;
  Subscription watch_;
};

}  // namespace nolvex
