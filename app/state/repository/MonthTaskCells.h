#pragma once
// The live cell of the tasks one month of the calendar shows, read for that month alone.

#include <QDate>

#include "core/cells/Cells.h"
#include "data/TaskQueries.h"

namespace nolvex {

// The personal live scheduled tasks starting on a local day of the month holding the date
// (keyed by the month's first day), by start; again after every task or lane change; dropped
// when nobody watches.
extern const Family<StreamCell<TaskBlocks>, QDate> personalMonthBlocksProvider;

}  // namespace nolvex
