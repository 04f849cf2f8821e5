#pragma once
// The one place a new task row is made: a blank task where and when it lies, or a new task that
// carries a source task's content.

#include <QDateTime>
#include <QString>

#include "data/tables/TaskBlocks.h"
#include "models/task/TaskEnums.h"

namespace nolvex {

// Where and when a new row lies, and the history event it starts with.
struct FreshTaskPlace {
  QString id;
  QDateTime start;
  QDateTime end;
  QString trackId;
  QDateTime at;  // created and updated
  HistoryEventType event = HistoryEventType::created;
  QString detail;
};

// What of its source a new row keeps besides its text, look, fields and checklist.
struct FreshTaskCarry {
  bool files = true;  // the attachments
  bool pages = true;  // the drawing, the main page's blocks and the extra pages
};

// An upcoming task of its own root, planned for its whole range, with empty lists, priority
// "none" and one history event.
TaskBlock freshTask(const FreshTaskPlace& place);

// A fresh task carrying the source's title, notes, checklist, colour, high focus, priority, icon,
// tags, fields, comments and learning switch, and its files and pages as asked. Ties to other
// tasks (root, series, group, streak group) and the due date are the caller's to give.
TaskBlock freshTaskFrom(const TaskBlock& source, const FreshTaskPlace& place,
                        const FreshTaskCarry& carry = {});

}  // namespace nolvex
