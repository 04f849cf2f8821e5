#pragma once
// Local calendar days: a day and a clock time joined into a local date-time.

#include <QDate>
#include <QDateTime>

namespace nolvex {

// The local date-time of the given day at hour:minute, seconds and smaller parts zero. Moving by
// days goes through QDate, so a daylight-saving change never shifts the clock time.
QDateTime localAt(QDate day, int hour = 0, int minute = 0);

}  // namespace nolvex
