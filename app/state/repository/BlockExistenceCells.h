#pragma once
// Live cells of which tasks exist: whether any exists at all, and which own a board.

#include <QSet>
#include <QString>

#include "core/cells/Cells.h"

namespace nolvex {

// True when at least one live task exists; dropped when nobody watches.
extern const StreamCell<bool> hasAnyBlocksProvider;
// The ids of the tasks that own at least one board item; no value while loading; never dropped.
extern const StreamCell<QSet<QString>> blocksWithBoardsProvider;

}  // namespace nolvex
