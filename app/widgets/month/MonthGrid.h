#pragma once
// One calendar month laid into weeks running Monday to Sunday: the blanks before day 1, the days,
// and the day shown by each cell of the grid.

#include <QDate>
#include <QString>
#include <optional>

namespace nolvex {

struct MonthGrid {
  static constexpr int kColumns = 7;

  QDate month;            // the first day of the month
  int leadingBlanks = 0;  // 0 when the month begins on a Monday, 6 on a Sunday
  int daysInMonth = 0;

  // The grid of the month holding the date.
  static MonthGrid forMonth(const QDate& date);

  // 4 to 6 rows of seven cells.
  int rowCount() const;
  int cellCount() const { return rowCount() * kColumns; }
  // The day of cell i, counted row by row from 0 at the top left; none for a blank cell.
  std::optional<QDate> dayAt(int cell) const;

  bool operator==(const MonthGrid&) const = default;
};

// The first day of the month `months` after (or before, when negative) the month of the date.
QDate shiftedMonth(const QDate& date, int months);

// The English month name and the year, e.g. "March 2025".
QString monthLabel(const QDate& month);

}  // namespace nolvex
