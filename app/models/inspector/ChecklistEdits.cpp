/*
 * Computes checklist changes on copies, leaving the list passed in untouched. Functions that
 * return a list send their result through tidiedChecklist, so they may build a briefly invalid
 * nesting and leave its repair to that step. Steps are found by id, and their order in the list
 * decides which parent an indented step gets. The file also fits a picked checkpoint time into a
 * task's span and counts finished steps.
 */
#include "models/inspector/ChecklistEdits.h"

#include <algorithm>

namespace nolvex {

bool sameChecklist(const QList<ChecklistItem>& a, const QList<ChecklistItem>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype index = 0; index < a.size(); ++index) {
    // Comparing the JSON forms covers whatever fields toJson writes.
    if (a[index].toJson() != b[index].toJson()) return false;
  }
  return true;
}

QList<ChecklistItem> tidiedChecklist(const QList<ChecklistItem>& items) {
  return ChecklistItem::normalize(items);
}

std::optional<QList<ChecklistItem>> withStepAdded(const QList<ChecklistItem>& items,
                                                  const QString& text, const QString& id) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  ChecklistItem step;
  step.id = id;
  step.text = trimmed;
  QList<ChecklistItem> next = items;
  next.append(step);
  return tidiedChecklist(next);
}

QList<ChecklistItem> withStepReplaced(const QList<ChecklistItem>& items,
                                      const ChecklistItem& step) {
  QList<ChecklistItem> next;
  next.reserve(items.size());
  for (const ChecklistItem& item : items) next.append(item.id == step.id ? step : item);
  return tidiedChecklist(next);
}

QList<ChecklistItem> withStepDeleted(const QList<ChecklistItem>& items, const QString& id) {
  QList<ChecklistItem> next;
  next.reserve(items.size());
  for (const ChecklistItem& item : items) {
    // Sub-steps of the deleted step still name it as parent at this point; the tidying below makes
    // them top-level.
    if (item.id != id) next.append(item);
  }
  return tidiedChecklist(next);
}

TaskEffort nextEffort(TaskEffort effort) {
  switch (effort) {
    case TaskEffort::none:
      return TaskEffort::low;
    case TaskEffort::low:
      return TaskEffort::medium;
    case TaskEffort::medium:
      return TaskEffort::high;
    case TaskEffort::high:
      return TaskEffort::none;
  }
  // Reached only by a value outside the four named ones.
  return TaskEffort::none;
}

ChecklistItem withDoneToggled(const ChecklistItem& step) {
  return step.copyWith({.done = !step.done});
}

ChecklistItem withNextEffort(const ChecklistItem& step) {
  return step.copyWith({.effort = nextEffort(step.effort)});
}

std::optional<QString> indentTargetFor(const QList<ChecklistItem>& items, const QString& id) {
  const auto at = std::find_if(items.begin(), items.end(),
                               [&](const ChecklistItem& item) { return item.id == id; });
  // The test for end() must come first, since parentId is read through the iterator. A step with a
  // parent has no target because nesting stops at one level.
  if (at == items.end() || at == items.begin() || at->parentId) return std::nullopt;
  // Steps back before looking, so the step never finds itself. In the order A, a1 (under A), B,
  // the search for B passes a1 and returns A.
  for (auto above = at; above != items.begin();) {
    --above;
    if (!above->parentId) return above->id;
  }
  return std::nullopt;
}

QList<ChecklistItem> withStepIndented(const QList<ChecklistItem>& items, const QString& id) {
  const std::optional<QString> target = indentTargetFor(items, id);
  if (!target) return tidiedChecklist(items);
  QList<ChecklistItem> next;
  next.reserve(items.size());
  for (const ChecklistItem& item : items) {
    next.append(item.id == id ? item.copyWith({.parentId = *target}) : item);
  }
  // The step's own sub-steps now name a sub-step, which normalize turns back to top level.
  return tidiedChecklist(next);
}

QList<ChecklistItem> withStepMovedOut(const QList<ChecklistItem>& items, const QString& id) {
  QList<ChecklistItem> next;
  next.reserve(items.size());
  for (const ChecklistItem& item : items) {
    // Clearing needs its own flag here, whereas indenting sets parentId to a value.
    next.append(item.id == id ? item.copyWith({.clearParent = true}) : item);
  }
  return tidiedChecklist(next);
}

QDateTime checkpointFor(const QTime& picked, const QDateTime& start, const QDateTime& end) {
  // Seconds are dropped. For a task from 09:00:30 to 10:00, picking 09:00 therefore lies before
  // the start and ends up at 09:00:30.
  const QTime at(picked.hour(), picked.minute());
  const QDate day = start.toLocalTime().date();
  QDateTime result(day, at);
  // For a task from 22:00 to 02:00, picking 01:00 lands on the next day at 01:00. Picking 21:00
  // would land on the next day at 21:00, past the end, so it becomes 22:00.
  if (result < start) {
    result = QDateTime(day.addDays(1), at);
    if (result > end) result = start;
  }
  // Catches a time on the first day that is too late: 11:30 in a task from 9:00 to 10:00 becomes
  // 10:00.
  if (result > end) result = end;
  return result;
}

QString ChecklistProgress::countText() const {
  return QStringLiteral("%1 / %2 done").arg(done).arg(total);
}

ChecklistProgress checklistProgress(const QList<ChecklistItem>& items) {
  ChecklistProgress progress;
  progress.total = static_cast<int>(items.size());
  for (const ChecklistItem& item : items) {
    if (item.done) ++progress.done;
  }
  return progress;
}

}  // namespace nolvex
