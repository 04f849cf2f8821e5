/*
 * Sets the starting view choices: the timeline, a board grouped by day, a table sorted ascending
 * by start, and a scale of 1. The scale moves along a fixed ascending list of steps.
 */
#include "state/shell/WorkspaceCells.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nolvex {

const StateCell<WorkspaceView> workspaceViewProvider{"workspaceViewProvider",
                                                     [](Ref&) { return WorkspaceView::Timeline; }};
const StateCell<BoardGrouping> boardGroupingProvider{"boardGroupingProvider",
                                                     [](Ref&) { return BoardGrouping::Day; }};
const StateCell<std::optional<QString>> boardGroupPropertyProvider{
    "boardGroupPropertyProvider", [](Ref&) { return std::optional<QString>(); }};
const StateCell<TableSort> tableSortProvider{
    "tableSortProvider", [](Ref&) { return TableSort{QStringLiteral("start"), true}; }};
const StateCell<double> contentScaleProvider{"contentScaleProvider", [](Ref&) { return 1.0; }};

double stepContentScale(int direction, double current) {
  static constexpr std::array<double, 6> kSteps{0.8, 0.9, 1.0, 1.15, 1.3, 1.5};
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(kSteps.size()); ++i) {
    if (std::abs(kSteps[i] - current) < std::abs(kSteps[nearest] - current)) nearest = i;
  }
  const int last = static_cast<int>(kSteps.size()) - 1;
  // The clamp holds the scale at the ends, so a step up from 1.5 stays at 1.5. A value between
  // steps is first matched to one: 1.1 is nearest to 1.15, so one step down gives 1.0.
  return kSteps[std::clamp(nearest + direction, 0, last)];
}

bool isCompactWidth(double windowWidth) { return windowWidth < 700; }

}  // namespace nolvex
