#pragma once
// Live cells of which tasks exist: the ids of every live task, and whether any exists at all.

#include <QSet>
#include <QString>

#include "state/cells/Cells.h"

namespace nolvex {

// The ids of all live tasks (tray included, trash not); dropped when nobody watches.
extern const StreamCell<QSet<QString>> existingBlockIdsProvider;
// True when at least one live task exists; dropped when nobody watches.
extern const StreamCell<bool> hasAnyBlocksProvider;

}  // namespace nolvex
