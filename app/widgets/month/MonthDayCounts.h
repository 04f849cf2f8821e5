#pragma once
// How many scheduled tasks start on each local day and how many of those are completed, looked
// up by date for the month grid.

#include <QDate>
#include <QHash>
#include <QString>

#include "models/timeline/DayDensity.h"

namespace nolvex {

// One pass over the tasks; days without a scheduled live task are absent.
QHash<QDate, DayDensity> dayCountsByDate(const std::vector<TaskBlock>& tasks);

// The total alone when every task of the day is completed, else "completed/total" ("2/5").
QString dayCountText(const DayDensity& day);

}  // namespace nolvex
