/*
 * Gives each mode cell its starting value, with no link from one cell to another.
 */
#include "state/timeline/TimelineModeCells.h"

namespace nolvex {

// With select as the start, the gap finder's cell offers nothing until the tool is changed.
const StateCell<TimelineTool> timelineToolProvider{"timelineToolProvider",
                                                   [](Ref&) { return TimelineTool::select; }};
const StateCell<bool> timelineLockedProvider{"timelineLockedProvider", [](Ref&) { return false; }};
const StateCell<bool> trackGutterCollapsedProvider{"trackGutterCollapsedProvider",
                                                   [](Ref&) { return true; }};
const StateCell<bool> playheadOpenProvider{"playheadOpenProvider", [](Ref&) { return false; }};
const StateCell<bool> playheadHeldProvider{"playheadHeldProvider", [](Ref&) { return false; }};
// An empty optional means that no ping is selected.
const StateCell<std::optional<QString>> selectedPingIdProvider{
    "selectedPingIdProvider", [](Ref&) { return std::optional<QString>(); }};

}  // namespace nolvex
