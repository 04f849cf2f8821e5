#pragma once
// How far back the timeline may be scrolled: two weeks before the first day the planner was opened
// or the earliest task, whichever came first.

#include <QDate>
#include <QDateTime>
#include <optional>

#include "core/cells/Cells.h"
#include "models/timeline/Instant.h"

namespace nolvex {

// Fourteen days of 24 hours before the local midnight of the earlier of the two; none when
// neither exists.
std::optional<Instant> historyFloorFor(const std::optional<QDate>& firstShowUpDay,
                                       const std::optional<QDateTime>& earliestStart);

// The earliest start among all live tasks, none when there is none; again after every task write.
extern const StreamCell<std::optional<QDateTime>> earliestBlockStartProvider;
// The floor from the app-stats row's show-up days and the earliest task start; a row, list or
// start not yet delivered (or unreadable) counts as none.
extern const Cell<std::optional<Instant>> timelineHistoryFloorProvider;

}  // namespace nolvex
