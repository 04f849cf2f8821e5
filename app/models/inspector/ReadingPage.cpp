/*
 * Reduces a page's content to what is worth reading: a part enters only when the layout shows it,
 * and the title and description only when they hold something. The equality compares two such
 * results by content, and withStepToggled works on the full stored list rather than on the reduced
 * rows.
 */
#include "models/inspector/ReadingPage.h"

#include "data/tables/TaskBlocks.h"
#include "models/inspector/InspectorPageContent.h"

namespace nolvex {

ReadingPage readingPageFor(const TaskBlock& row, const InspectorPageContent& content) {
  ReadingPage reading;
  const PageLayout& layout = content.layout;
  const QString title = row.title.trimmed();
  const QString icon = row.icon.value_or(QString());
  // An icon alone is enough for a title row; extra pages have none.
  if (content.isFirstPage() && layout.shows(PageSection::title) &&
      (!icon.isEmpty() || !title.isEmpty())) {
    reading.hasTitle = true;
    reading.icon = icon;
    reading.title = title;
  }
  const QString description = content.description.trimmed();
  if (layout.shows(PageSection::description) && !description.isEmpty()) {
    reading.description = description;
  }
  if (layout.shows(PageSection::checklist)) {
    for (const ChecklistItem& item : content.checklist) {
      // Steps with a parent are added only by the inner loop, under a top-level step. For A, B
      // under A and C under B, the rows are A and B.
      if (item.parentId) continue;
      reading.checklist.append(ReadingRow{item, false});
      for (const ChecklistItem& child : content.checklist) {
        // The second test leaves out a step that names its own id as parent.
        if (child.parentId == item.id && child.id != item.id) {
          reading.checklist.append(ReadingRow{child, true});
        }
      }
    }
  }
  return reading;
}

bool ReadingPage::operator==(const ReadingPage& other) const {
  if (hasTitle != other.hasTitle || icon != other.icon || title != other.title ||
      description != other.description || checklist.size() != other.checklist.size()) {
    return false;
  }
  for (qsizetype index = 0; index < checklist.size(); ++index) {
    // Steps are compared through their JSON form; the equal sizes checked above make each index
    // valid in both lists.
    if (checklist[index].nested != other.checklist[index].nested ||
        checklist[index].item.toJson() != other.checklist[index].item.toJson()) {
      return false;
    }
  }
  return true;
}

// Works on a copy. An unknown id returns the steps unchanged, and every step carrying the id is
// inverted.
QList<ChecklistItem> withStepToggled(const QList<ChecklistItem>& items, const QString& id) {
  QList<ChecklistItem> toggled = items;
  for (ChecklistItem& item : toggled) {
    if (item.id == id) item.done = !item.done;
  }
  return toggled;
}

}  // namespace nolvex
