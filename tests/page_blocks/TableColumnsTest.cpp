/*
 * Checks how column widths follow from cell texts: the widest text in a column plus 22 of room,
 * held between 84 and 260. The first tests pass in a made-up measure so that the sums can be done
 * by hand; the later ones use the real font measure.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "theme/BundledFonts.h"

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
  // The header sets the count at two columns. The first is 12 * 10 + 22 = 142 wide; the 200-wide
  // text in a third cell has no column and is ignored.
  EXPECT_EQ(measureColumnWidths(cells, tenPerCharacter), QList<double>({142, 84}));
}

TEST(TableColumnsTest, TheProductionMeasureIsTheDefaultFontAt13PointsOnOneLine) {
  // A bundled family as the default font, so that the widths do not depend on the machine.
  registerBundledFonts();
  // The default font is shared by the whole test program, so it is put back before the first
  // assertion that could leave the test early.
  const QFont saved = QGuiApplication::font();
  QGuiApplication::setFont(QFont(QStringLiteral("Space Grotesk")));
  QFont pinned(QStringLiteral("Space Grotesk"));
  pinned.setPointSizeF(13);
  const QFontMetricsF metrics(pinned);
  const QString apples = QStringLiteral("Apples and pears");
  const QString longest = QStringLiteral("A cell holding far more words than any column shows");
  const QList<double> widths =
      measureColumnWidths({{apples, "ab", longest}}, tableCellTextWidth());
  QGuiApplication::setFont(saved);
  ASSERT_EQ(widths.size(), 3);
  // An exact width is expected because this text falls between the two limits; "ab" and the long
  // sentence show the limits themselves.
  EXPECT_DOUBLE_EQ(widths[0], metrics.horizontalAdvance(apples) + 22);
  EXPECT_GT(widths[0], 84);
  EXPECT_EQ(widths[1], 84);
  EXPECT_EQ(widths[2], 260);
}

TEST(TableColumnsTest, TheProductionMeasureGrowsWithTheText) {
  const TextWidth measure = tableCellTextWidth();
  // The measure covers the text alone; the room of 22 is added later by measureColumnWidths().
  EXPECT_EQ(measure(""), 0);
  EXPECT_GT(measure("Apples and pears"), measure("Apples"));
  EXPECT_GT(measure("Apples"), 0);
}

}  // namespace
}  // namespace nolvex
