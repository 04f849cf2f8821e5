/*
 * Writes dates, clock times and time ranges as English text. The format functions convert to local
 * time and pass the result to the append functions, which expect local values and add to the
 * caller's string. Where no clock cycle is given, the current preference is read at the time of
 * the call.
 */
#include "utils/format/DateTimeFormat.h"

#include <array>
#include <charconv>
#include <iterator>

#include "utils/format/ClockPreference.h"
#include "utils/format/DateTimeAppend.h"

namespace nolvex {
namespace {

constexpr std::array<const char*, 12> kMonthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void appendTwoDigits(QString& out, int value) {
  // Clock fields are always 0–99: two characters, without parsing a pattern for each.
  if (value >= 0 && value < 100) {
    out += QChar(char16_t(u'0' + value / 10));
    out += QChar(char16_t(u'0' + value % 10));
    return;
  }
  // Takes values out of that range, such as the -1 an invalid QTime gives for its fields.
  out += QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A whole number in decimal, without a string of its own.
void appendNumber(QString& out, qint64 value) {
  // Room enough for any qint64, which needs at most 19 digits and a sign; to_chars adds no
  // terminating zero, so the end comes from written.ptr.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
  out += QLatin1String(digits, written.ptr);
}

void appendMonthDay(QString& out, const QDate& day) {
  // QDate counts months from 1, the table from 0.
  out += QLatin1String(kMonthAbbreviations[day.month() - 1]);
  out += QLatin1Char(' ');
  appendNumber(out, day.day());
}

void appendClockHour(QString& out, int hour, ClockCycle cycle) {
  if (cycle == ClockCycle::twentyFourHour) {
    appendTwoDigits(out, hour);
  } else {
    // The 12-hour clock has no hour 0: 0 and 12 both give 12, and 13 gives 1. The hour is not
    // padded.
    appendNumber(out, hour % 12 == 0 ? 12 : hour % 12);
  }
}

// Seconds are ignored, so 00:00:30 counts as midnight too.
bool atMidnight(const QTime& time) {
  return time.hour() == 0 && time.minute() == 0;
}

}  // namespace

QString formatDate(const QDateTime& time) {
  QString text;
  appendMonthDay(text, time.toLocalTime().date());
  return text;
}

QString formatDateYear(const QDateTime& time) {
  QString text;
  appendDateYear(text, time.toLocalTime().date());
  return text;
}

void appendDateYear(QString& out, const QDate& localDay) {
  appendMonthDay(out, localDay);
  out += QStringLiteral(", ");
  appendNumber(out, localDay.year());
}

QString formatDateTime(const QDateTime& time) {
  return formatDate(time) + QStringLiteral(", ") + formatClock(time);
}

QString clockHour(int hour) {
  return clockHour(hour, currentClockCycle());
}

QString clockHour(int hour, ClockCycle cycle) {
  QString text;
  appendClockHour(text, hour, cycle);
  return text;
}

QString formatClock(const QDateTime& time, bool withSeconds) {
  return formatClock(time, currentClockCycle(), withSeconds);
}

// The cycle comes from the caller, so work on another thread can keep the choice it was handed.
QString formatClock(const QDateTime& time, ClockCycle cycle, bool withSeconds) {
  const QTime local = time.toLocalTime().time();
  QString text;
  appendClock(text, local, cycle);
  if (withSeconds) {
    text += QLatin1Char(':');
    appendTwoDigits(text, local.second());
  }
  return text;
}

void appendClock(QString& out, const QTime& localTime, ClockCycle cycle) {
  appendClockHour(out, localTime.hour(), cycle);
  out += QLatin1Char(':');
  appendTwoDigits(out, localTime.minute());
}

QString formatTimeRange(const QDateTime& start, const QDateTime& end, const QString& separator) {
  QString text;
  // The cycle is read once, so both ends use the same clock even if the preference changes
  // meanwhile.
  appendTimeRange(text, start.toLocalTime(), end.toLocalTime(), currentClockCycle(), separator);
  return text;
}

void appendTimeRange(QString& out, const QDateTime& localStart, const QDateTime& localEnd,
                     ClockCycle cycle, QStringView separator) {
  // The end is exclusive: midnight on Mar 5 to midnight on Mar 6 is "All day", and to midnight on
  // Mar 8 is "All day · 3 days". Equal midnights are no whole day and are written as two clock
  // times.
  if (atMidnight(localStart.time()) && atMidnight(localEnd.time()) && localEnd > localStart) {
    // Counts calendar dates and not hours, so a day of 23 or 25 hours at a clock change is still
    // one day.
    const qint64 days = localStart.date().daysTo(localEnd.date());
    if (days == 1) {
      out += QStringLiteral("All day");
    } else {
      out += QStringLiteral("All day · ");
      appendNumber(out, days);
      out += QStringLiteral(" days");
    }
    return;
  }
  appendClock(out, localStart.time(), cycle);
  out += separator;
  appendClock(out, localEnd.time(), cycle);
}

}  // namespace nolvex
