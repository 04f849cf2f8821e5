#pragma once
// The user's own live tasks (those in lanes of shared spaces left out), for the month and table.

#include "data/TaskQueries.h"
#include "state/cells/Cells.h"

namespace nolvex {

// Every live task by start, scheduled or not; asked again after each write to tasks or lanes.
extern const StreamCell<TaskBlocks> personalBlocksProvider;

}  // namespace nolvex
