/*
 * Pins the pure rules behind the small inspector rows, with no container, database or widget
 * involved. Each test passes plain values to a function and compares the result: header layout by
 * width, icon size and clamping by grapheme cluster, and the counts, words and bars for a
 * recurring series. The cases sit on the boundaries, so a changed threshold or tie rule shows up
 * here directly.
 */
#include <gtest/gtest.h>

#include "data/tables/TaskBlocks.h"
#include "models/inspector/HeaderForm.h"
#include "models/inspector/IconText.h"
#include "models/inspector/SeriesRows.h"

namespace nolvex {
namespace {

// One code point but two UTF-16 units, so QString::size() would report 2 for a single visible
// character.
const QString kSmile = QString::fromUtf8("\xF0\x9F\x99\x82");
// A family emoji: several code points joined into one cluster.
const QString kFamily = QString::fromUtf8(
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");

TEST(HeaderForm, ColumnBelowSixHundredPixels) {
  EXPECT_EQ(headerFormFor(599), HeaderForm::column);
  // 600 itself already counts as wide, and an unknown width is treated as wide too.
  EXPECT_EQ(headerFormFor(600), HeaderForm::oneRow);
  EXPECT_EQ(headerFormFor(std::nullopt), HeaderForm::oneRow);
}

TEST(IconText, SizeFollowsGraphemeClusters) {
  struct Case {
    QString icon;
    int size;
  };
  // None or one cluster gives 17, two give 14, three or more give 12. The family emoji is eight
  // UTF-16 units yet still counts as one, which a size based on string length would get wrong.
  const QList<Case> cases{{QString(), 17},        {kSmile, 17},          {kFamily, 17},
                          {kSmile + kSmile, 14},  {kFamily + kSmile, 14}, {"ABC", 12},
                          {"AB" + kFamily, 12},   {"ABCD", 12}};
  for (const Case& c : cases) EXPECT_EQ(iconFontSize(c.icon), c.size) << c.icon.toStdString();
}

TEST(IconText, ClampTrimsAndKeepsThreeClusters) {
  EXPECT_EQ(clampIcon("   "), QString());
  EXPECT_EQ(clampIcon("  ab "), "ab");
  EXPECT_EQ(clampIcon("ABCDE"), "ABC");
  // Cutting by cluster keeps all three families whole; cutting by UTF-16 unit would split the
  // first one.
  EXPECT_EQ(clampIcon(kFamily + kFamily + kFamily + kSmile), kFamily + kFamily + kFamily);
  EXPECT_EQ(iconGraphemeCount(kFamily + "x"), 2);
}

// Sets nothing but the state, which is enough because the history rules are tested here on state
// and position alone.
TaskBlock seriesInstance(const char* state) {
  TaskBlock row;
  row.state = QString::fromLatin1(state);
  return row;
}

TEST(SeriesRows, HistoryCountsWholeSeriesButShowsLatestThirty) {
  EXPECT_EQ(seriesHistoryFor({}), std::nullopt);
  // A single instance is no history yet; at least two are needed.
  EXPECT_EQ(seriesHistoryFor({seriesInstance("completed")}), std::nullopt);

  std::vector<TaskBlock> series;
  // The 12 completed and 3 missed rows take positions 0 to 14, just before the thirty shown cells
  // at 15 to 44. The counts can therefore be right only if they are taken over the whole series.
  // Partial and upcoming add to the total of 45 but to neither count.
  for (int i = 0; i < 12; ++i) series.push_back(seriesInstance("completed"));
  for (int i = 0; i < 3; ++i) series.push_back(seriesInstance("missed"));
  for (int i = 0; i < 30; ++i) series.push_back(seriesInstance(i % 2 ? "partial" : "upcoming"));
  const auto history = seriesHistoryFor(series);
  ASSERT_TRUE(history);
  EXPECT_EQ(seriesCountsText(*history), "12 done · 3 missed of 45");
  ASSERT_EQ(history->cellPositions.size(), 30);
  EXPECT_EQ(history->cellPositions.first(), 15);
  EXPECT_EQ(history->cellPositions.last(), 44);
}

TEST(SeriesRows, StateWords) {
  EXPECT_EQ(seriesStateWord(BlockState::completed), "done");
  EXPECT_EQ(seriesStateWord(BlockState::missed), "missed");
  EXPECT_EQ(seriesStateWord(BlockState::partial), "partly done");
  EXPECT_EQ(seriesStateWord(BlockState::cancelled), "cancelled");
  EXPECT_EQ(seriesStateWord(BlockState::upcoming), "still to come");
  EXPECT_EQ(seriesStateWord(BlockState::active), "still to come");
}

TEST(SeriesRows, WeekdayBarsMarkFirstLargestShare) {
  EXPECT_EQ(weekdayBarsFor({0, 0, 0, 0, 0, 0, 0}), std::nullopt);

  const auto bars = weekdayBarsFor({0.25, 0.8, 0, 0.5, 0.8, 0, 0});
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->size(), 7);
  // Days 1 and 4 tie at 0.8; a comparison that accepted equals would move the mark to day 4.
  for (int day = 0; day < 7; ++day) EXPECT_EQ(bars->at(day).best, day == 1) << day;
  EXPECT_EQ(bars->at(1).letter, "T");
  EXPECT_DOUBLE_EQ(bars->at(3).height, 19);
  EXPECT_EQ(bars->at(3).tooltip, "50% done");
  // Nothing resolved and all missed look the same: the flat bar.
  EXPECT_TRUE(bars->at(2).flat);
  EXPECT_EQ(bars->at(2).tooltip, "nothing resolved on this day");
}

TEST(SeriesRows, RoutineLine) {
  // A streak of zero drops the streak part and changes the wording; one day takes the singular.
  EXPECT_EQ(routineLineFor(3, 0), "3 tasks in this routine");
  EXPECT_EQ(routineLineFor(3, 1), "3 tasks · 1 day together");
  EXPECT_EQ(routineLineFor(3, 4), "3 tasks · 4 days together");
}

}  // namespace
}  // namespace nolvex
