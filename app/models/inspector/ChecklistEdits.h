#pragma once
// The list operations of the checklist editor as plain functions over a page's steps: each takes
// the list as it stands and answers the new list, tidied to one level of nesting.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

#include "models/task/ChecklistItem.h"

namespace nolvex {

// Whether two lists hold the same steps, field by field, in the same order.
bool sameChecklist(const QList<ChecklistItem>& a, const QList<ChecklistItem>& b);

// The list tidied by ChecklistItem::normalize, as every change is stored.
QList<ChecklistItem> tidiedChecklist(const QList<ChecklistItem>& items);

// The list with a new top-level step at the end: the trimmed text, not done, no effort, no
// checkpoint, under the given id. None when the trimmed text is empty.
std::optional<QList<ChecklistItem>> withStepAdded(const QList<ChecklistItem>& items,
                                                  const QString& text, const QString& id);

// The list with the step of the same id replaced by step; unchanged when no step has that id.
QList<ChecklistItem> withStepReplaced(const QList<ChecklistItem>& items, const ChecklistItem& step);
// The step removed; its sub-steps stay in place as top-level steps.
QList<ChecklistItem> withStepDeleted(const QList<ChecklistItem>& items, const QString& id);

// none → low → medium → high → none.
TaskEffort nextEffort(TaskEffort effort);
ChecklistItem withDoneToggled(const ChecklistItem& step);
ChecklistItem withNextEffort(const ChecklistItem& step);

// The step a top-level step would be nested under: the nearest step above it without a parent;
// none for the first step, a sub-step or a step not in the list.
std::optional<QString> indentTargetFor(const QList<ChecklistItem>& items, const QString& id);
// The step nested under its indent target; its own sub-steps become top-level steps. Unchanged
// when it has no target.
QList<ChecklistItem> withStepIndented(const QList<ChecklistItem>& items, const QString& id);
// The sub-step made top-level, standing after the other sub-steps of its former parent.
QList<ChecklistItem> withStepMovedOut(const QList<ChecklistItem>& items, const QString& id);

// Where a checkpoint picked at that local clock time lands within a task from start to end: on
// the calendar day of the start; a time before the start moves to the next calendar day at the
// same hour and minute (not 24 hours on, which a change of the clocks would shift), and falls back
// to the start when that passes the end; anything still after the end is held at the end.
QDateTime checkpointFor(const QTime& picked, const QDateTime& start, const QDateTime& end);

struct ChecklistProgress {
  int done = 0;
  int total = 0;

  bool isEmpty() const { return total == 0; }
  bool isComplete() const { return total > 0 && done == total; }
  // 0 … 1, the share of done steps.
  double share() const { return total == 0 ? 0.0 : static_cast<double>(done) / total; }
  // "2 / 5 done".
  QString countText() const;
  bool operator==(const ChecklistProgress&) const = default;
};

// Every step counts, sub-steps included.
ChecklistProgress checklistProgress(const QList<ChecklistItem>& items);

}  // namespace nolvex
