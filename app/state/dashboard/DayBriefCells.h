#pragma once
// The day brief cards of each set, recomputed after every task change and every 30 seconds.

#include <QList>

#include "models/dashboard/DayBrief.h"
#include "state/cells/Cells.h"

namespace nolvex {

// The cards of one set for the present moment; the cards of no tasks until the tasks are known.
extern const Family<Cell<QList<DayBrief>>, BriefSlot> dayBriefsProvider;

}  // namespace nolvex
