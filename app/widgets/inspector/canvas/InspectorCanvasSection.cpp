/*
 * Builds the inspector's form of a page's drawing from a task row and connects its callbacks to
 * the container. Drawing changes are stored, expanding sets the open canvas, and removal hides the
 * section from the page.
 */
#include "widgets/inspector/canvas/InspectorCanvasSection.h"

#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "state/canvas/CanvasPageWrites.h"
#include "state/repository/TaskCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex {

DrawingCanvasSection* makeInspectorCanvasSection(Container& container, const TaskBlock& row,
                                                 int page, bool readingLocked,
                                                 CanvasPlacement placement, QWidget* parent) {
  // The callbacks run long after this call, so they copy the id and page; the container is held by
  // reference and must outlive the section.
  const QString taskId = row.id;
  DrawingCanvasInputs inputs;
  inputs.content = pageCanvasJson(row, page);
  inputs.fullScreen = false;
  inputs.editable = !readingLocked;
  inputs.onChanged = [&container, taskId, page](const std::optional<QString>& json) {
    storePageCanvas(container, taskId, page, json);
  };
  inputs.onExpand = [&container, taskId, page] {
    container.set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{taskId, page}));
  };
  // For other placements onRemove stays empty, and the card then makes no remove button.
  if (placement == CanvasPlacement::sectionList) {
    // The hidden sections of the row as it is now, when the live row is known.
    inputs.onRemove = [&container, row, page] {
      const auto& live = container.read(blockStreamProvider(row.id));
      const bool known = live.hasValue() && live.value().has_value();
      // The row copied at creation is used while the stream has no value or holds none.
      removeCanvasFromPage(container, known ? *live.value() : row, page);
    };
  }
  // Task t1, page 2 gives "canvas-t1-2" or "canvas-placed-t1-2", so the two placements have
  // different keys.
  const QString key =
      (placement == CanvasPlacement::sectionList ? QStringLiteral("canvas-%1-%2")
                                                 : QStringLiteral("canvas-placed-%1-%2"))
          .arg(taskId)
          .arg(page);
  return new DrawingCanvasSection(container, key, std::move(inputs), parent);
}

}  // namespace nolvex
