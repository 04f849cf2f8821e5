#pragma once
// The dialog listing the trash, most recently updated first: each task can be put back or deleted
// for good, and "Empty" removes, after asking, exactly the tasks it showed.

#include <QStringList>
#include <QWidget>

#include "data/TaskQueries.h"
#include "theme/TarpinColors.h"

class QPushButton;

namespace nolvex {

class Container;
class RowList;
class TrashRow;

class TrashDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit TrashDialog(Container& container, QWidget* parent = nullptr);

  QList<TrashRow*> rows() const;
  // Shown only while the trash holds a task.
  QPushButton* emptyButton() const { return empty_; }
  bool showsEmptyText() const;
  // Asks to remove the tasks shown now for good; only on yes are they (and only they) removed.
  void confirmEmpty();

 private:
  void showTasks(const TaskBlocks& tasks);

  Container& container_;
  TarpinColors colors_;
  QPushButton* empty_;
  RowList* list_;
  QStringList shownIds_;
};

}  // namespace nolvex
