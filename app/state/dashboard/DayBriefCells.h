#pragma once
// The day brief cards of each set, recomputed after every task change and every 30 seconds.

#include <QList>

#include "core/cells/Cells.h"
#include "models/dashboard/DayBrief.h"

namespace nolvex {

// The cards of one set for the present moment; the cards of no tasks until the tasks are known.
extern const Family<Cell<QList<DayBrief>>, BriefSlot> dayBriefsProvider;

}  // namespace nolvex
