#pragma once
// The rows of one kanban column's list: optionally its heading first, then one card per task.
// Cards are laid out when first asked for, so a column of thousands opens at once, and kept in
// the board's card cache.

#include <QAbstractListModel>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "widgets/board/KanbanCard.h"
#include "widgets/board/KanbanCardCache.h"
#include "widgets/board/KanbanColumnHeader.h"

namespace nolvex {

class KanbanCardModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  KanbanCardModel(std::shared_ptr<KanbanCardCache> cards, QObject* parent = nullptr);

  void setTasks(std::vector<TaskBlock> tasks, KanbanColumnHeading heading);
  // With the heading as the first row, it scrolls away with the cards.
  void setHeadingInList(bool inList);
  void setSelection(QSet<QString> selectedIds);
  void setHovered(std::optional<int> row);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  bool headingInList() const { return headingInList_; }
  bool isHeadingRow(int row) const { return headingInList_ && row == 0; }
  const KanbanColumnHeading& heading() const { return heading_; }
  // The task of a card row; none for the heading row.
  const TaskBlock* taskAt(int row) const;
  const KanbanCard& cardAt(int row) const;
  bool isSelected(int row) const;
  bool isHovered(int row) const { return hovered_ == row; }
  // The row of the task's card, if it is in the column.
  std::optional<int> rowOf(const QString& taskId) const;

 private:
  int taskIndex(int row) const { return headingInList_ ? row - 1 : row; }

  std::vector<TaskBlock> tasks_;
  std::shared_ptr<KanbanCardCache> cards_;
  KanbanColumnHeading heading_;
  bool headingInList_ = false;
  QSet<QString> selected_;
  std::optional<int> hovered_;
};

}  // namespace nolvex
