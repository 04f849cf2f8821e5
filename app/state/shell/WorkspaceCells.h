#pragma once
// Shared view choices of the home screen: workspace view, board grouping, table sort, page scale.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"
#include "models/shell/ShellEnums.h"

namespace nolvex {

struct TableSort {
  QString column;
  bool ascending = true;
  friend bool operator==(const TableSort&, const TableSort&) = default;
};

extern const StateCell<WorkspaceView> workspaceViewProvider;
extern const StateCell<BoardGrouping> boardGroupingProvider;
// The custom field the board groups by when grouping is BoardGrouping::Property.
extern const StateCell<std::optional<QString>> boardGroupPropertyProvider;
extern const StateCell<TableSort> tableSortProvider;
extern const StateCell<double> contentScaleProvider;

// The content scale one step smaller (direction −1) or larger (+1) than the step nearest to
// current; on a tie the smaller step counts as nearest.
double stepContentScale(int direction, double current);

// True for windows narrower than 700 logical pixels.
bool isCompactWidth(double windowWidth);

}  // namespace nolvex
