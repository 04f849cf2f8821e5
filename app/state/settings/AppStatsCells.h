#pragma once
// The single app-wide settings row, watched live.

#include <optional>

#include "core/cells/Cells.h"
#include "data/tables/AppStats.h"
#include "models/schedule/ShowUpProgress.h"

namespace nolvex {

// The row with id "singleton"; none until the row exists. Watched through the task repository,
// whose first delivery fills its companion-settings cache.
extern const StreamCell<std::optional<AppStat>> appStatsProvider;

// The show-up ladder of the stored opening days as of now; the zero progress until the row
// exists. It follows the row, not the clock.
extern const Cell<ShowUpProgress> showUpProgressProvider;

}  // namespace nolvex
