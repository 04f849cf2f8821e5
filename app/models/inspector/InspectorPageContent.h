#pragma once
// The page the inspector shows, and what that page holds, by page number: page 1 is the task
// itself, page N from 2 on the extra page at position N - 2.

#include <QList>
#include <QString>
#include <optional>

#include "models/page/PageLayout.h"
#include "models/task/ChecklistItem.h"

namespace nolvex {

struct TaskBlock;

// The chosen page clamped to 1..pageCount; the choice itself is kept by the caller.
int clampedPage(int chosenPage, int pageCount);

struct InspectorPageContent {
  int page = 1;
  QString description;
  QList<ChecklistItem> checklist;
  std::optional<QString> canvasJson;
  PageLayout layout;
  // False when the page's layout text could not be read: nothing may rewrite it then.
  bool layoutReadable = true;

  bool isFirstPage() const { return page == 1; }
};

// The content of that page of the row; a page whose parts cannot be read shows them empty.
InspectorPageContent inspectorPageContent(const TaskBlock& row, int page);

}  // namespace nolvex
