/*
 * Checks the summaries shown under table columns: which ones suit a kind of column, how they are
 * computed from cell texts, and how numbers are written. Rollups::compute takes raw cell texts and
 * gives no value when the rollup does not suit the kind or no cell can be used. Numeric and date
 * rollups skip cells they cannot read instead of failing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "models/collection/Rollup.h"

namespace nolvex {
namespace {

using enum Rollup;

std::optional<QString> rollup(Rollup r, const QStringList& cells,
                              PropertyKind kind = PropertyKind::number) {
  return Rollups::compute(r, cells, kind);
}

// The default for a kind is the first entry of its list, so reordering a list changes what new
// columns show.
TEST(Rollups, OfferedPerKindWithTheDefaultFirst) {
  EXPECT_EQ(Rollups::forKind(PropertyKind::number),
            QList<Rollup>({sum, average, max, min, filled, empty, count}));
  EXPECT_EQ(Rollups::forKind(PropertyKind::date), QList<Rollup>({min, max, filled, empty, count}));
  EXPECT_EQ(Rollups::defaultFor(PropertyKind::checkbox), done);
  EXPECT_EQ(Rollups::defaultFor(PropertyKind::relation), distinct);
  EXPECT_EQ(Rollups::defaultFor(PropertyKind::select), distinct);
  EXPECT_EQ(Rollups::forKind(PropertyKind::url), QList<Rollup>({filled, empty, count}));
  EXPECT_EQ(Rollups::defaultFor(PropertyKind::text), filled);
  EXPECT_FALSE(Rollups::suits(sum, PropertyKind::text));
  EXPECT_TRUE(Rollups::suits(count, PropertyKind::checkbox));
  EXPECT_EQ(Rollups::label(count), "Rows");
  EXPECT_EQ(Rollups::label(empty), "Blank");
  EXPECT_EQ(Rollups::label(distinct), "Different");
}

// A cell of spaces and text counts as filled. With no rows there is no value, not "0".
TEST(Rollups, CountsOverBlankAndFilledCells) {
  const QStringList cells{"", " a "};
  EXPECT_EQ(rollup(count, cells, PropertyKind::text), "2");
  EXPECT_EQ(rollup(filled, cells, PropertyKind::text), "1");
  EXPECT_EQ(rollup(empty, cells, PropertyKind::text), "1");
  EXPECT_EQ(rollup(count, {}, PropertyKind::text), std::nullopt);
  EXPECT_EQ(rollup(count, QStringList(1200, "x"), PropertyKind::text), "1,200");
}

// Blank and unclear cells are not done but still count in the total, as in "5 of 6". Distinct
// ignores case and blanks, so "A", "a" and "b" make 2.
TEST(Rollups, DoneAndDistinct) {
  EXPECT_EQ(rollup(done, {"yes", "no", "✓", "maybe"}, PropertyKind::checkbox), "2 of 4");
  EXPECT_EQ(rollup(done, {" X ", "", "DONE", "true", "1", "y"}, PropertyKind::checkbox), "5 of 6");
  EXPECT_EQ(rollup(distinct, {"A", "a", "b", ""}, PropertyKind::select), "2");
  EXPECT_EQ(rollup(distinct, {"", " "}, PropertyKind::select), std::nullopt);
}

TEST(Rollups, NumericRollupsSkipUnreadableCells) {
  EXPECT_EQ(rollup(average, {"1", "2", "2"}), "1.67");
  // Hexadecimal and exponent forms are read: 1 + 16 - 2.5 + 1000 = 1014.5, with "x" and the blank
  // left out.
  EXPECT_EQ(rollup(sum, {"1", "x", "0x10", "-2.5", "1e3", ""}), "1,014.5");
  EXPECT_EQ(rollup(min, {"3", "-7", "2.25"}), "-7");
  EXPECT_EQ(rollup(max, {"3", "-7", "2.25", "nan", "inf"}), "3");
  EXPECT_EQ(rollup(sum, {"", " "}), std::nullopt);
  EXPECT_EQ(rollup(sum, {"abc"}), std::nullopt);
  EXPECT_EQ(rollup(sum, {"1", "2"}, PropertyKind::text), std::nullopt);
}

// Twice the largest qint64 does not fit, so the sum moves to doubles and rounds to 2 to the power
// of 64. The second sum stays in integers, since a double cannot hold 9007199254740993 exactly. A
// sum that becomes infinite gives no value.
TEST(Rollups, IntegerSumThatWouldOverflowFallsBackToFloats) {
  const QString big = QString::number(std::numeric_limits<qint64>::max());
  EXPECT_EQ(rollup(sum, {big, big}), "18,446,744,073,709,551,616");
  EXPECT_EQ(rollup(sum, {"9007199254740993", "1"}), "9,007,199,254,740,994");
  EXPECT_EQ(rollup(sum, {"1e308", "1e308"}), std::nullopt);
}

// Cells are compared as dates and written in a readable form. A sum does not suit dates.
TEST(Rollups, DateExtremes) {
  const QStringList cells{"2024-05-01", "bad", "2023-01-02", ""};
  EXPECT_EQ(rollup(min, cells, PropertyKind::date), "Jan 2, 2023");
  EXPECT_EQ(rollup(max, cells, PropertyKind::date), "May 1, 2024");
  EXPECT_EQ(rollup(min, {"bad"}, PropertyKind::date), std::nullopt);
  EXPECT_EQ(rollup(sum, cells, PropertyKind::date), std::nullopt);
}

// Numbers round to two decimals, with 0.125 going up to 0.13, and a trailing zero is dropped. A
// result of zero loses its minus sign, also for the negative zero in the last case.
TEST(Rollups, TidyNumberRoundsGroupsAndDropsOneZero) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1234567, "1,234,567"},  {1234.5, "1,234.5"},
      {0.125, "0.13"},         {-0.5, "-0.5"},
      {-1234.25, "-1,234.25"}, {2.999, "3"},
      {-0.001, "0"},           {0, "0"},
      {1.10, "1.1"},           {1e20, "100,000,000,000,000,000,000"},
      {-1e300 * 0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Rollups::tidyNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace nolvex
