#include <gtest/gtest.h>

#include <QFontDatabase>

#include "widgets/inspector/pageblocks/TableColumns.h"

namespace nolvex {
namespace {

// Texts measure their length in tens of pixels, so "xxx" is 30 wide.
double tenPerCharacter(const QString& text) {
  return 10.0 * text.size();
}

TEST(TableColumnsTest, ColumnsStartAtTheMinimumAndTakeTheLargestClampedAsk) {
  EXPECT_EQ(measureColumnWidths({{"", "", ""}}, tenPerCharacter),
            QList<double>({84, 84, 84}));
  const PageTable cells{{"", "", ""},
                        {QString(30, 'x'), QString(10, 'x'), "ab"},
                        {"", QString(5, 'x'), ""}};
  // 300 + 22 is cut to 260; 100 + 22 = 122; 20 + 22 stays at the minimum.
  EXPECT_EQ(measureColumnWidths(cells, tenPerCharacter), QList<double>({260, 122, 84}));
  EXPECT_TRUE(measureColumnWidths({}, tenPerCharacter).isEmpty());
}

TEST(TableColumnsTest, RowsWiderOrNarrowerThanTheHeaderFollowTheHeader) {
  const PageTable cells{{"a", "b"}, {QString(12, 'x')}, {"", "", QString(20, 'x')}};
  EXPECT_EQ(measureColumnWidths(cells, tenPerCharacter), QList<double>({142, 84}));
}

TEST(TableColumnsTest, TheProductionMeasureGrowsWithTheText) {
  const TextWidth measure = tableCellTextWidth();
  EXPECT_EQ(measure(""), 0);
  EXPECT_GT(measure("Apples and pears"), measure("Apples"));
  EXPECT_GT(measure("Apples"), 0);
}

}  // namespace
}  // namespace nolvex
