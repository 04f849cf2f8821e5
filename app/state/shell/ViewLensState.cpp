/*
 * Translates between the live view cells and a lens, which holds the view and the grouping as
 * names and the sort direction reversed.
 */
#include "state/shell/ViewLensState.h"

#include "core/cells/Container.h"
#include "state/shell/WorkspaceCells.h"

namespace nolvex {

ViewLens captureViewLens(Container& container) {
  const TableSort sort = container.read(tableSortProvider);
  return ViewLens{kWorkspaceViewNames.nameOf(container.read(workspaceViewProvider)),
                  kBoardGroupingNames.nameOf(container.read(boardGroupingProvider)), sort.column,
                  !sort.ascending};
}

void applyViewLens(Container& container, const std::optional<ViewLens>& lens) {
  if (!lens) return;
  // A missing or unknown name leaves the present view as it is and does not stop the parts below.
  if (lens->view && kWorkspaceViewNames.has(*lens->view)) {
    container.set(workspaceViewProvider, kWorkspaceViewNames.fromName(*lens->view));
  }
  if (lens->grouping && kBoardGroupingNames.has(*lens->grouping)) {
    container.set(boardGroupingProvider, kBoardGroupingNames.fromName(*lens->grouping));
  }
  if (lens->sort) {
    // A missing direction counts as not descending, giving ascending = true. Without a sort column
    // the direction is ignored.
    container.set(tableSortProvider, TableSort{*lens->sort, !lens->descending.value_or(false)});
  }
}

}  // namespace nolvex
