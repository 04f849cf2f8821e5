#pragma once
// Live cells of which tasks exist: every live task, their ids, and whether any exists at all.

#include <QSet>
#include <QString>

#include "data/TaskQueries.h"

#include "state/cells/Cells.h"

namespace nolvex {

// Every live task (tray included, trash not), by start; dropped when nobody watches.
extern const StreamCell<TaskBlocks> allBlocksProvider;
// The ids of all live tasks (tray included, trash not); dropped when nobody watches.
extern const StreamCell<QSet<QString>> existingBlockIdsProvider;
// True when at least one live task exists; dropped when nobody watches.
extern const StreamCell<bool> hasAnyBlocksProvider;

}  // namespace nolvex
