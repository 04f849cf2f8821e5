#pragma once
// The fixed text forms of dates, clock times and time ranges, all in local time.

#include <QDateTime>
#include <QString>

#include "utils/format/ClockPreference.h"

namespace nolvex {

QString formatDate(const QDateTime& time);      // "Mar 5"
QString formatDateYear(const QDateTime& time);  // "Mar 5, 2025"
QString formatDateTime(const QDateTime& time);  // "Mar 5, 09:30"
// "09:30" on the 24-hour clock, "9:30" on the 12-hour one; with seconds "09:30:05".
QString formatClock(const QDateTime& time, bool withSeconds = false);
// The same on the given clock, whatever the current choice; safe on any thread.
QString formatClock(const QDateTime& time, ClockCycle cycle, bool withSeconds = false);
// The hour 0 to 23 as the current clock shows it: "09", "13" or "9", "1", "12".
QString clockHour(int hour);
QString clockHour(int hour, ClockCycle cycle);
// "All day" (or "All day · 3 days") from midnight to a later midnight, else the two clock times.
QString formatTimeRange(const QDateTime& start, const QDateTime& end,
                        const QString& separator = QStringLiteral("–"));

}  // namespace nolvex
