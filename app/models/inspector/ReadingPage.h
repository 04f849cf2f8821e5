#pragma once
// What the reading view of a locked page shows: the title, the description as plain text and two
// levels of the checklist; and the one change it can make, ticking a step.

#include <QList>
#include <QString>
#include <optional>

#include "models/task/ChecklistItem.h"

namespace nolvex {

struct InspectorPageContent;
struct TaskBlock;

struct ReadingRow {
  ChecklistItem item;
  // A step under a top-level step.
  bool nested = false;
};

struct ReadingPage {
  bool hasTitle = false;
  // The icon, when the task has one; the trimmed title, empty when there is none.
  QString icon;
  QString title;
  // The trimmed description, when shown and not blank.
  std::optional<QString> description;
  // Top-level steps in stored order, each followed by its own children; deeper steps and steps
  // under a nested one are left out.
  QList<ReadingRow> checklist;

  bool isEmpty() const { return !hasTitle && !description && checklist.isEmpty(); }
  // Same parts, same steps with the same stored fields.
  bool operator==(const ReadingPage& other) const;
};

ReadingPage readingPageFor(const TaskBlock& row, const InspectorPageContent& content);

// The page's steps with the done flag of the step with that id inverted, all else kept.
QList<ChecklistItem> withStepToggled(const QList<ChecklistItem>& items, const QString& id);

}  // namespace nolvex
