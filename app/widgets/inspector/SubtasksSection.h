#pragma once
// A task's sub-tasks: the header with how many are done and a close control, one line per
// sub-task (tick, colour, title that opens it, a cross that takes it out), and a line that adds
// one by its title. A task that is itself a sub-task shows nothing.

#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

#include "data/TaskQueries.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace nolvex {

class ChecklistTickBox;
class Container;
class MiniAction;

// One sub-task: tick, colour bar, title, and the cross while editing is allowed.
class SubtaskRow final : public QWidget {
  Q_OBJECT

 public:
  SubtaskRow(Container& container, const TaskBlock& subtask, bool editable,
             QWidget* parent = nullptr);

  const QString& subtaskId() const { return id_; }
  bool isDone() const { return done_; }
  ChecklistTickBox* tickBox() const { return tick_; }
  QLabel* title() const { return title_; }
  // None while editing is not allowed.
  MiniAction* removeControl() const { return remove_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Container& container_;
  QString id_;
  bool done_;
  ChecklistTickBox* tick_;
  QLabel* title_;
  MiniAction* remove_ = nullptr;
};

// The plus and the field with the hint "Add sub-task"; its text stays across rebuilds.
class AddSubtaskRow final : public QWidget {
  Q_OBJECT

 public:
  AddSubtaskRow(Container& container, QString taskId, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  // Files the trimmed text as a new sub-task and empties the field; a blank text does nothing.
  void _add();

 private:
  Container& container_;
  QString taskId_;
  QLineEdit* field_;
};

class SubtasksSection final : public QWidget {
  Q_OBJECT

 public:
  SubtasksSection(Container& container, QString taskId, std::optional<QString> parentId,
                  bool editable, std::function<void()> close, QWidget* parent = nullptr);

  // The panel's inputs of this build; the lines follow only when they change.
  void setInputs(const std::optional<QString>& parentId, bool editable);
  void setClose(std::function<void()> close) { onClose_ = std::move(close); }

  // "2/5"; empty without sub-tasks.
  QString countText() const;
  QList<SubtaskRow*> rows() const;
  // None while editing is not allowed or the task has a parent.
  AddSubtaskRow* addRow() const { return add_; }
  MiniAction* closeControl() const { return close_; }

 private:
  void rebuild();
  void rebuildRows();

  Container& container_;
  QString taskId_;
  std::optional<QString> parentId_;
  bool editable_;
  std::function<void()> onClose_;
  TaskBlocks subtasks_;
  QWidget* body_;
  QLabel* count_ = nullptr;
  MiniAction* close_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  AddSubtaskRow* add_ = nullptr;
};

}  // namespace nolvex
