/*
 * Reads one page of a task into a single shape, so callers need not know whether it comes from the
 * row's own fields or from its extra pages.
 */
#include "models/inspector/InspectorPageContent.h"

#include <algorithm>

#include "models/task/TaskBlockX.h"

namespace nolvex {

int clampedPage(int chosenPage, int pageCount) {
  // std::clamp needs its lower bound not above the upper, so a page count of 0 is raised to 1.
  return std::clamp(chosenPage, 1, std::max(1, pageCount));
}

InspectorPageContent inspectorPageContent(const TaskBlock& row, int page) {
  InspectorPageContent content;
  content.page = page;
  if (page <= 1) {
    content.page = 1;
    content.description = row.description;
    content.checklist = TaskBlockX::checklist(row);
    content.canvasJson = row.canvasStrokesJson;
  } else if (auto pages = TaskBlockX::additionalPages(row); pages && page - 2 < pages->size()) {
    const BlockPage& extra = (*pages)[page - 2];
    content.description = extra.description;
    content.checklist = extra.checklist().valueOr({});
    content.canvasJson = extra.canvasStrokesJson;
  }
  // Looks up content.page rather than page, so a number below 1 gets page 1's layout. A failed
  // read leaves the default layout in place and clears layoutReadable.
  auto layout = TaskBlockX::pageLayoutFor(row, content.page);
  content.layoutReadable = layout.ok();
  if (layout) content.layout = *layout;
  return content;
}

}  // namespace nolvex
