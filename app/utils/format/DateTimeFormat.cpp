#include "utils/format/DateTimeFormat.h"

#include <array>

#include "utils/format/ClockPreference.h"

namespace nolvex {
namespace {

constexpr std::array<const char*, 12> kMonthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString twoDigits(int value) {
  // Clock fields are always 0–99: two characters, without parsing a pattern for each.
  if (value >= 0 && value < 100) {
    const QChar digits[2] = {QChar(char16_t(u'0' + value / 10)),
                             QChar(char16_t(u'0' + value % 10))};
    return QString(digits, 2);
  }
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool atMidnight(const QTime& time) {
  return time.hour() == 0 && time.minute() == 0;
}

}  // namespace

QString formatDate(const QDateTime& time) {
  const QDate day = time.toLocalTime().date();
  return QString::fromLatin1(kMonthAbbreviations[day.month() - 1]) + QLatin1Char(' ') +
         QString::number(day.day());
}

QString formatDateYear(const QDateTime& time) {
  return formatDate(time) + QStringLiteral(", ") +
         QString::number(time.toLocalTime().date().year());
}

QString formatDateTime(const QDateTime& time) {
  return formatDate(time) + QStringLiteral(", ") + formatClock(time);
}

QString clockHour(int hour) {
  return clockHour(hour, currentClockCycle());
}

QString clockHour(int hour, ClockCycle cycle) {
  if (cycle == ClockCycle::twentyFourHour) return twoDigits(hour);
  return QString::number(hour % 12 == 0 ? 12 : hour % 12);
}

QString formatClock(const QDateTime& time, bool withSeconds) {
  return formatClock(time, currentClockCycle(), withSeconds);
}

QString formatClock(const QDateTime& time, ClockCycle cycle, bool withSeconds) {
  const QTime local = time.toLocalTime().time();
  QString text = clockHour(local.hour(), cycle) + QLatin1Char(':') + twoDigits(local.minute());
  if (withSeconds) text += QLatin1Char(':') + twoDigits(local.second());
  return text;
}

QString formatTimeRange(const QDateTime& start, const QDateTime& end, const QString& separator) {
  const QDateTime localStart = start.toLocalTime();
  const QDateTime localEnd = end.toLocalTime();
  if (atMidnight(localStart.time()) && atMidnight(localEnd.time()) && localEnd > localStart) {
    const qint64 days = localStart.date().daysTo(localEnd.date());
    if (days == 1) return QStringLiteral("All day");
    return QStringLiteral("All day · %1 days").arg(days);
  }
  return formatClock(start) + separator + formatClock(end);
}

}  // namespace nolvex
