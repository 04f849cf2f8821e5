#pragma once
// The timeline's reads of tasks and markers in a range, written as plain queries so the live cells
// can switch to the repository's watches without touching their callers.

#include <QDateTime>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "data/AppDatabase.h"
#include "data/tables/Markers.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

// Stored date-times are whole seconds: the first and the last second a range in ms includes.
qint64 firstStoredSecondFrom(qint64 ms);
qint64 lastStoredSecondTo(qint64 ms);
// Live scheduled tasks with start ≤ toMs and end ≥ fromMs (both inclusive), by start.
Result<std::vector<TaskBlock>> selectBlocksInRange(AppDatabase& db, qint64 fromMs, qint64 toMs);
// Markers whose time lies in [fromMs, toMs], by time.
Result<std::vector<Marker>> selectMarkersInRange(AppDatabase& db, qint64 fromMs, qint64 toMs);
// Live tasks that belong to a group, by start.
Result<std::vector<TaskBlock>> selectGroupedBlocks(AppDatabase& db);
// The earliest start among the live tasks, as local time; none when there is no live task.
Result<std::optional<QDateTime>> selectEarliestBlockStart(AppDatabase& db);

}  // namespace nolvex
