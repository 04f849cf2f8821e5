/*
 * Reads a page's drawing from a task row and writes drawing changes through the repository.
 * Failures are printed and not returned, so callers cannot tell whether a write succeeded.
 */
#include "state/canvas/CanvasPageWrites.h"

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

std::optional<QString> pageCanvasJson(const TaskBlock& row, int page) {
  if (page <= 1) return row.canvasStrokesJson;
  auto pages = TaskBlockX::additionalPages(row);
  // Extra pages start at page 2, index 0: page 3 reads index 1 and needs at least two entries.
  if (!pages || page - 2 >= pages->size()) return std::nullopt;
  return (*pages)[page - 2].canvasStrokesJson;
}

void storePageCanvas(Container& container, const QString& taskId, int page,
                     const std::optional<QString>& json) {
  const Status stored =
      container.read(taskRepositoryProvider)->setPageCanvasStrokes(taskId, page, json);
  if (!stored) printDiagnostic(QStringLiteral("could not store the drawing"), stored.error());
}

void removeCanvasFromPage(Container& container, const TaskBlock& row, int page) {
  auto layout = TaskBlockX::pageLayoutFor(row, page);
  // Stops here because the call below passes a whole list of hidden sections, which cannot be
  // built without the stored one.
  if (!layout) {
    printDiagnostic(QStringLiteral("could not read the page layout"), layout.error());
    return;
  }
  QList<PageSection> hidden = layout->hidden;
  hidden.append(PageSection::canvas);
  const Status stored =
      container.read(taskRepositoryProvider)->setHiddenSections(row.id, page, hidden);
  if (!stored) printDiagnostic(QStringLiteral("could not hide the drawing"), stored.error());
}

}  // namespace nolvex
