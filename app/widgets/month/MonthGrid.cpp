/*
 * Does the month grid's arithmetic: a month becomes a count of leading blanks and a count of days,
 * from which rows and cell dates follow.
 */
#include "widgets/month/MonthGrid.h"

#include <array>

namespace nolvex {

namespace {

constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

}  // namespace

MonthGrid MonthGrid::forMonth(const QDate& date) {
  const QDate first(date.year(), date.month(), 1);
  // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a month starting on Sunday gets 6 blanks.
  return MonthGrid{first, (first.dayOfWeek() - 1) % kColumns, first.daysInMonth()};
}

int MonthGrid::rowCount() const {
  // Rounds up to whole weeks: 6 blanks and 31 days make 43 / 7, so 6 rows.
  return (leadingBlanks + daysInMonth + kColumns - 1) / kColumns;
}

std::optional<QDate> MonthGrid::dayAt(int cell) const {
  // With 2 blanks, cell 2 is day 1, while cells 0 and 1 fall below 1 and stay blank.
  const int day = cell + 1 - leadingBlanks;
  if (day < 1 || day > daysInMonth) return std::nullopt;
  return month.addDays(day - 1);
}

QDate shiftedMonth(const QDate& date, int months) {
  return QDate(date.year(), date.month(), 1).addMonths(months);
}

QString monthLabel(const QDate& month) {
  return QString::fromLatin1(kMonthNames[month.month() - 1]) + QLatin1Char(' ') +
         QString::number(month.year());
}

}  // namespace nolvex
