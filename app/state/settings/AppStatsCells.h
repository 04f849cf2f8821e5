#pragma once
// The single app-wide settings row, watched live.

#include <optional>

#include "data/tables/AppStats.h"
#include "state/cells/Cells.h"

namespace nolvex {

// The row with id "singleton"; none until the row exists. Watched through the task repository,
// whose first delivery fills its companion-settings cache.
extern const StreamCell<std::optional<AppStat>> appStatsProvider;

}  // namespace nolvex
