#pragma once
// The live cell of the tasks one day's plan shows, read for that day and the tray alone.

#include <QDate>

#include "core/cells/Cells.h"
#include "data/TaskQueries.h"

namespace nolvex {

// For the local day of the date: the live scheduled tasks starting from 24 hours before its
// start to its end, then the live tray tasks, each part by start with ties in stored order;
// again after every change to the tasks; dropped when nobody watches.
extern const Family<StreamCell<TaskBlocks>, QDate> dayPlanBlocksProvider;

}  // namespace nolvex
