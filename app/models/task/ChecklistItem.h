#pragma once
// One step of a checklist, as stored in a task, an extra page, a daily note or a snippet.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"
#include "models/task/TaskEffort.h"

namespace nolvex {

struct ChecklistItemChanges;

struct ChecklistItem {
  // Unique within its list; a step the user adds gets a UUID.
  QString id;
  QString text;
  bool done = false;
  TaskEffort effort = TaskEffort::none;
  // The top-level step this one is nested under.
  std::optional<QString> parentId;
  // When the step should be done.
  std::optional<QDateTime> targetAt;

  // {"id", "text", "done"} always, then "effort", "parentId" and "targetAt" only when set.
  Json toJson() const;
  // "id" must be a text; "text", "done", "effort" and "parentId" of the wrong type are type
  // errors; an unreadable "targetAt" is dropped.
  static Result<ChecklistItem> fromJson(const Json& value);
  // Same id and text; the given fields replaced, the clear flags winning over given values.
  ChecklistItem copyWith(const ChecklistItemChanges& changes) const;

  // One level deep, each child right after its parent: a step whose parent is missing, nested or
  // itself becomes top level; nothing else changes (ChecklistNesting.cpp).
  static QList<ChecklistItem> normalize(const QList<ChecklistItem>& items);
  // The steps nested under that step, in list order.
  static QList<ChecklistItem> childrenOf(const QList<ChecklistItem>& items, const QString& id);
};

struct ChecklistItemChanges {
  std::optional<bool> done;
  std::optional<TaskEffort> effort;
  std::optional<QString> parentId;
  bool clearParent = false;
  std::optional<QDateTime> targetAt;
  bool clearTarget = false;
};

// The JSON array text of the items in order.
QString encodeChecklist(const QList<ChecklistItem>& items);
// A JSON array of item objects; invalid JSON, a non-array, a non-object entry or an item that
// does not read is a failure.
Result<QList<ChecklistItem>> decodeChecklist(const QString& text);

}  // namespace nolvex
