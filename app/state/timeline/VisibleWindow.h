#pragma once
// The live tasks and markers of the timeline's visible window.

#include <memory>
#include <vector>

#include "core/cells/Cells.h"
#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"
#include "models/timeline/BlockRangeKey.h"
#include "state/timeline/RecentRanges.h"

namespace nolvex {

// Live scheduled tasks overlapping the key's range, by start, with only the columns the timeline
// draws (see TaskQueries::getDrawnBlocksMeeting): rows for showing, never for writing back. A
// member lives while it is watched or among the recent ranges below.
extern const Family<StreamCell<std::vector<TaskBlock>>, BlockRangeKey> visibleBlocksProvider;
// Markers whose time lies in the key's range, by time; kept alive like the tasks.
extern const Family<StreamCell<std::vector<Marker>>, BlockRangeKey> visibleMarkersProvider;

// The last six ranges of each family, held open.
extern const Cell<std::shared_ptr<RecentRanges>> recentBlockRangesProvider;
extern const Cell<std::shared_ptr<RecentRanges>> recentMarkerRangesProvider;

}  // namespace nolvex
