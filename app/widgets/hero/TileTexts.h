#pragma once
// The short texts the dashboard tiles share: durations in hours, how long ago, the second
// clock's offset, the timer pill's clock face and the offsets a tap on the second clock cycles.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

namespace nolvex {

// "0h" for none or zero; "45m" below an hour; "1.5h" below ten hours; "12h" from ten on.
QString _hours(std::optional<std::chrono::microseconds> duration);
// "a year ago" / "3 years ago" on this day and month in an earlier year; otherwise whole weeks:
// "2 weeks ago", or "a week ago" for a week or less.
QString _agoLabel(const QDateTime& moment, const QDateTime& now);
// "+5:30 from here", "-8h from here".
QString _offsetLabel(qint64 minutes);
// "04:09" under an hour, "1:05:03" from an hour on; below zero reads as zero.
QString pillClockText(std::chrono::milliseconds time);
// The offset a tap on the second clock stores after the current one: 0, -480, -300, -60, 60,
// 330, 480, 540 and round again; an offset outside that cycle is followed by 0.
int nextSecondClockOffset(std::optional<int> current);

}  // namespace nolvex
