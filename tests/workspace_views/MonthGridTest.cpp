/*
 * Tests the month view's arithmetic without a widget or database. One part maps a month onto
 * Monday-first weeks of seven cells, another turns a width, row count and text scale into cell
 * rectangles and back, and small helpers step months and write labels and day counts. Cell indexes
 * are shared between the grid and the layout: they run row by row from 0, blanks included.
 */
#include <gtest/gtest.h>

#include "widgets/month/MonthDayCounts.h"
#include "widgets/month/MonthGrid.h"
#include "widgets/month/MonthLayout.h"

namespace nolvex {
namespace {

// The expected shape of one month; anyDay may be any date in it, since the grid moves it to the
// first.
struct MonthCase {
  QDate anyDay;
  int leadingBlanks;
  int daysInMonth;
  int rows;
};

// Rows are the blanks plus the days, divided by seven and rounded up: 6 + 30 = 36 cells need six
// rows, while 0 + 28 fit exactly in four.
TEST(MonthGrid, RowsFollowTheFirstWeekdayAndTheLength) {
  const std::vector<MonthCase> cases{
      {QDate(2021, 2, 14), 0, 28, 4},  // 28 days from a Monday
      {QDate(2022, 1, 31), 5, 31, 6},  // 31 days from a Saturday
      {QDate(2024, 12, 1), 6, 31, 6},  // 31 days from a Sunday
      {QDate(2025, 6, 10), 6, 30, 6},  // 30 days from a Sunday
      {QDate(2025, 9, 30), 0, 30, 5},  // 30 days from a Monday
      {QDate(2022, 2, 1), 1, 28, 5},   // 28 days from a Tuesday
      {QDate(2024, 2, 29), 3, 29, 5},  // a leap February
  };
  for (const MonthCase& c : cases) {
    const MonthGrid grid = MonthGrid::forMonth(c.anyDay);
    SCOPED_TRACE(c.anyDay.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(grid.month, QDate(c.anyDay.year(), c.anyDay.month(), 1));
    EXPECT_EQ(grid.leadingBlanks, c.leadingBlanks);
    EXPECT_EQ(grid.daysInMonth, c.daysInMonth);
    EXPECT_EQ(grid.rowCount(), c.rows);
    EXPECT_EQ(grid.cellCount(), c.rows * 7);
  }
}

TEST(MonthGrid, CellsBeforeAndAfterTheMonthAreBlank) {
  const MonthGrid june = MonthGrid::forMonth(QDate(2025, 6, 1));  // begins on a Sunday
  for (int cell = 0; cell < 6; ++cell) EXPECT_FALSE(june.dayAt(cell)) << cell;
  EXPECT_EQ(june.dayAt(6), QDate(2025, 6, 1));
  EXPECT_EQ(june.dayAt(7), QDate(2025, 6, 2));  // Monday of the second row
  // With six blanks the day number is the cell index minus 5, so cell 35 is the 30th. Cell 41 is
  // the last of the six rows, and -1 lies outside the grid; both give no day.
  EXPECT_EQ(june.dayAt(35), QDate(2025, 6, 30));
  EXPECT_FALSE(june.dayAt(36));
  EXPECT_FALSE(june.dayAt(41));
  EXPECT_FALSE(june.dayAt(-1));
}

TEST(MonthGrid, MonthStepsCrossYearsAndLabelsInEnglish) {
  EXPECT_EQ(shiftedMonth(QDate(2025, 1, 1), -1), QDate(2024, 12, 1));
  EXPECT_EQ(shiftedMonth(QDate(2024, 12, 31), 1), QDate(2025, 1, 1));
  // The result is the first of the month, so stepping back from 31 March cannot land on a day
  // February lacks. A step of 0 still moves the date to the first.
  EXPECT_EQ(shiftedMonth(QDate(2025, 3, 31), -1), QDate(2025, 2, 1));
  EXPECT_EQ(shiftedMonth(QDate(2025, 3, 17), 0), QDate(2025, 3, 1));
  EXPECT_EQ(monthLabel(QDate(2025, 1, 1)), "January 2025");
  EXPECT_EQ(monthLabel(QDate(1999, 12, 1)), "December 1999");
}

TEST(MonthLayout, RowsTakeTheWidthShareButNeverLessThanTheTextNeeds) {
  // Both values fit 18 + 38 × text scale, which gives the 132 expected at scale 3 below.
  EXPECT_DOUBLE_EQ(MonthLayout::minCellHeight(1), 56);
  EXPECT_DOUBLE_EQ(MonthLayout::minCellHeight(2), 94);

  // The width is two side margins of 12 plus seven cells.
  const MonthLayout wide(24 + 7 * 115, 5, 1);  // cells 115 wide: 100 tall
  EXPECT_DOUBLE_EQ(wide.cellWidth(), 115);
  EXPECT_NEAR(wide.rowHeight(), 100, 1e-9);
  EXPECT_NEAR(wide.height(), 500, 1e-9);
  const MonthLayout scaled(24 + 7 * 115, 5, 3);  // large text: the scaled minimum wins
  EXPECT_DOUBLE_EQ(scaled.rowHeight(), 132);
  // Cells 30 wide would give rows of about 26, so the minimum of 56 takes over.
  const MonthLayout narrow(24 + 7 * 30, 6, 1);
  EXPECT_DOUBLE_EQ(narrow.rowHeight(), 56);

  // Cell 8 is row 1, column 1. The hit tests invert the same mapping: column 6 of row 4 is 4 × 7 +
  // 6 = 34, just inside the right and bottom edges.
  EXPECT_EQ(wide.cellRect(8).toRect(), QRect(12 + 115, 100, 115, 100));
  EXPECT_EQ(wide.cellAt(QPointF(12 + 115 + 1, 150)), 8);
  EXPECT_EQ(wide.cellAt(QPointF(12 + 7 * 115 - 0.5, 499)), 34);
  EXPECT_FALSE(wide.cellAt(QPointF(5, 50)));                 // side margin
  EXPECT_FALSE(wide.cellAt(QPointF(12 + 7 * 115 + 1, 50)));  // right margin
  EXPECT_FALSE(wide.cellAt(QPointF(50, 501)));               // below the last row
}

// The last two numbers are the day's total and its completed count, in that order.
TEST(MonthDayCounts, CountTextShowsTheCompletedShareUnlessAllAreDone) {
  EXPECT_EQ(dayCountText(DayDensity{{}, 5, 2}), "2/5");
  EXPECT_EQ(dayCountText(DayDensity{{}, 3, 3}), "3");
  EXPECT_EQ(dayCountText(DayDensity{{}, 1, 0}), "0/1");
}

}  // namespace
}  // namespace nolvex
