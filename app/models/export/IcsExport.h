#pragma once
// The timeline as an iCalendar file: one event per scheduled task, task times as floating local
// times, so any calendar program shows them at the same wall-clock hours.

#include <QDateTime>
#include <QString>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

// The calendar text, lines ended by CR LF. `now` is the export moment, written once in UTC as
// every event's DTSTAMP. Unscheduled rows are left out; the rows are walked by start.
QString buildIcs(const std::vector<TaskBlock>& rows, const QDateTime& now);

}  // namespace nolvex
