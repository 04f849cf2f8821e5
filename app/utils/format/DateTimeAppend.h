#pragma once
// The texts of DateTimeFormat.h appended to one string, from times already in local time, for a
// caller writing many of them (a tool's list of tasks), so that no piece is a string of its own.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include "utils/format/ClockPreference.h"

namespace nolvex {

// "Mar 5, 2025"
void appendDateYear(QString& out, const QDate& localDay);
// "09:30", or "9:30" on the 12-hour clock.
void appendClock(QString& out, const QTime& localTime, ClockCycle cycle);
// "All day", "All day · 3 days", or the two clock times with the separator between.
void appendTimeRange(QString& out, const QDateTime& localStart, const QDateTime& localEnd,
                     ClockCycle cycle, QStringView separator = u"–");

}  // namespace nolvex
