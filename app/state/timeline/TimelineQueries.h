#pragma once
// The timeline's reads of tasks and markers in a range, written as plain queries so the live cells
// can switch to the repository's watches without touching their callers.

#include <QtGlobal>
#include <vector>

#include "data/AppDatabase.h"
#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

// Live scheduled tasks with start ≤ toMs and end ≥ fromMs (both inclusive), by start.
Result<std::vector<TaskBlock>> selectBlocksInRange(AppDatabase& db, qint64 fromMs, qint64 toMs);
// Markers whose time lies in [fromMs, toMs], by time.
Result<std::vector<Marker>> selectMarkersInRange(AppDatabase& db, qint64 fromMs, qint64 toMs);

}  // namespace nolvex
