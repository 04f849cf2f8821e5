/*
 * Turns the task list into rows to display: each task is reduced to its face, then the faces are
 * sorted. The source list is left as it is, since hidden content is removed from copies.
 */
#include "widgets/table/TableRows.h"

#include "models/task/TaskBlockX.h"
#include "models/task/TaskTableComparator.h"

namespace nolvex {

bool hiddenBySeal(const TaskBlock& task, const QDateTime& now, const QSet<QString>& unsealedIds) {
  return TaskBlockX::isSealedAt(task, now) && !unsealedIds.contains(task.id);
}

TaskBlock tableFace(const TaskBlock& task, const QDateTime& now, const QSet<QString>& unsealedIds) {
  if (!hiddenBySeal(task, now, unsealedIds)) return task;
  // Id, times and the other members stay, so the row can still be selected and opened.
  TaskBlock face = task;
  face.title.clear();
  face.icon.reset();
  face.tagsJson = QStringLiteral("[]");
  face.propertiesJson = QStringLiteral("[]");
  return face;
}

std::vector<TaskBlock> tableRows(const SharedTaskList& tasks, const TableSort& sort,
                                 const QDateTime& now, const QSet<QString>& unsealedIds) {
  std::vector<TaskBlock> rows;
  rows.reserve(tasks.size());
  // Faces come before sorting, so a hidden title cannot show through the row's position.
  for (const TaskBlock& task : tasks) rows.push_back(tableFace(task, now, unsealedIds));
  sortForTable(rows, sort.column, sort.ascending);
  return rows;
}

}  // namespace nolvex
