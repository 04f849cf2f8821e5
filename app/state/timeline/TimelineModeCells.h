#pragma once
// The small cells of the timeline's mode: tool, lock, gutter, playhead pill and selected ping.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

// The pointer tool of the timeline, in toolbar order.
enum class TimelineTool { select, split, cut, ping, gapFinder };

extern const StateCell<TimelineTool> timelineToolProvider;  // starts at select
extern const StateCell<bool> timelineLockedProvider;        // starts false
extern const StateCell<bool> trackGutterCollapsedProvider;  // starts collapsed, not stored
extern const StateCell<bool> playheadOpenProvider;          // the clock pill is open
extern const StateCell<bool> playheadHeldProvider;          // the ruler handle is pressed
extern const StateCell<std::optional<QString>> selectedPingIdProvider;

}  // namespace nolvex
