/*
 * Presents a column's tasks as list rows, with row 0 given to the heading when it scrolls with the
 * cards, and fetches each card's layout from the shared cache when a row is read. Whatever changes
 * the number or order of rows resets the model, while selection and hover repaint through
 * dataChanged.
 */
#include "widgets/board/KanbanCardModel.h"

namespace nolvex {

KanbanCardModel::KanbanCardModel(std::shared_ptr<KanbanCardCache> cards, QObject* parent)
    : QAbstractListModel(parent), cards_(std::move(cards)) {}

void KanbanCardModel::setTasks(std::vector<TaskBlock> tasks, KanbanColumnHeading heading) {
  beginResetModel();
  tasks_ = std::move(tasks);
  heading_ = std::move(heading);
  // The hover is held as a row number, which could name another task once the rows are replaced.
  hovered_.reset();
  endResetModel();
}

void KanbanCardModel::setHeadingInList(bool inList) {
  if (inList == headingInList_) return;
  beginResetModel();
  headingInList_ = inList;
  hovered_.reset();
  endResetModel();
}

void KanbanCardModel::setSelection(QSet<QString> selectedIds) {
  selected_ = std::move(selectedIds);
  // Without the check an empty column would signal the range 0 to -1.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

void KanbanCardModel::setHovered(std::optional<int> row) {
  if (row == hovered_) return;
  // The new row is stored before the signals go out, so a repaint of the old row already finds it
  // no longer hovered.
  const auto previous = std::exchange(hovered_, row);
  for (const auto& changed : {previous, row}) {
    if (changed && *changed < rowCount()) emit dataChanged(index(*changed), index(*changed));
  }
}

int KanbanCardModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(tasks_.size()) + (headingInList_ ? 1 : 0);
}

QVariant KanbanCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // A screen reader reads the card's title, then its times.
  if (role == Qt::AccessibleDescriptionRole && !isHeadingRow(index.row())) {
    return cardAt(index.row()).when;
  }
  if (role != Qt::DisplayRole) return {};
  if (isHeadingRow(index.row())) return heading_.title;
  return cardAt(index.row()).titleLines.join(QLatin1Char(' '));
}

// With the heading in the list, row 0 maps to task index -1 and so gives null.
const TaskBlock* KanbanCardModel::taskAt(int row) const {
  const int i = taskIndex(row);
  if (i < 0 || i >= static_cast<int>(tasks_.size())) return nullptr;
  return &tasks_[static_cast<size_t>(i)];
}

// There is no range check here, so callers must rule out the heading row first.
const KanbanCard& KanbanCardModel::cardAt(int row) const {
  return cards_->cardFor(tasks_[static_cast<size_t>(taskIndex(row))]);
}

bool KanbanCardModel::isSelected(int row) const {
  const TaskBlock* task = taskAt(row);
  return task && selected_.contains(task->id);
}

std::optional<int> KanbanCardModel::rowOf(const QString& taskId) const {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i].id == taskId) return static_cast<int>(i) + (headingInList_ ? 1 : 0);
  }
  return std::nullopt;
}

}  // namespace nolvex
