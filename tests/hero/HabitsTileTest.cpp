/*
 * Checks the habit grid's geometry as plain functions, then the tile built from them as a real
 * widget. The widget tests override personalBlocksProvider with made-up task rows before they
 * construct a HabitsTile, because the tile is inspected straight after construction with no event
 * processing in between. The made-up rows are dated from the fixture's clock, so the expected
 * squares don't depend on the day the tests run.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>

#include "core/Clock.h"
#include "state/repository/TaskCells.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HabitsTile.h"

namespace nolvex {
namespace {

TEST(HabitGridGeometry, SevenACellClampedAndTodayBottomRight) {
  // Seven cells share the height with six 2 px gaps: (34 - 12) / 7 = 22/7. The result is held
  // between 2 and 8, so a height of 10, which would give a negative cell, yields 2, and 200, which
  // would give about 26.9, yields 8.
  EXPECT_NEAR(habitGridCell(34), 22.0 / 7, 1e-9);
  EXPECT_DOUBLE_EQ(habitGridCell(10), 2);
  EXPECT_DOUBLE_EQ(habitGridCell(200), 8);
  const auto squares = habitGridSquares(70, 34);
  ASSERT_EQ(squares.size(), 70u);
  const double pitch = 22.0 / 7 + 2;
  // Squares fill columns of seven from the top, so index 69 lands in column 9, row 6. That is the
  // bottom right corner, where today belongs.
  EXPECT_DOUBLE_EQ(squares.back().x(), 9 * pitch);
  EXPECT_DOUBLE_EQ(squares.back().y(), 6 * pitch);
  EXPECT_TRUE(habitGridSquares(0, 34).empty());
}

class HabitsTiles : public testing::AppFixture {
 protected:
  // Builds a half-hour block at 09:00, tagged as a habit. The id joins title and day offset, for
  // example "Stretch--69", so one habit repeated over many days gets distinct ids while sharing
  // its title.
  TaskBlock habitTask(const QString& title, int daysFromToday, const char* state) {
    TaskBlock row;
    row.id = QStringLiteral("%1-%2").arg(title).arg(daysFromToday);
    row.title = title;
    row.start = QDateTime(clock().now().date().addDays(daysFromToday), QTime(9, 0));
    row.end = row.start.addSecs(1800);
    row.state = QString::fromLatin1(state);
    row.tagsJson = R"(["habit"])";
    return row;
  }
};

TEST_F(HabitsTiles, NothingTaggedShowsTheEmptyStateWithoutHeader) {
  container().overrideWith(personalBlocksProvider, TaskBlocks{});
  HabitsTile tile(container());
  ASSERT_NE(tile.noHabitsYet(), nullptr);
  EXPECT_EQ(tile.rows(), nullptr);
  const auto labels = tile.noHabitsYet()->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0]->text(), "Habits · Nothing tracked yet");
  EXPECT_EQ(labels[1]->text(),
            QStringLiteral("Tag any task “habit” and repeat it daily. It turns gold on the "
                           "timeline, and every day you keep it shows up here."));
}

TEST_F(HabitsTiles, KeptEveryDayAndNeverAskedGrids) {
  TaskBlocks tasks;
  // Offsets -69 to 0 include today, which makes 70 days, one for each square of the grid.
  for (int back = 69; back >= 0; --back) tasks.push_back(habitTask("Stretch", -back, "completed"));
  // A hundred days back lies before the grid's first day, so this habit is still listed but has no
  // day to colour.
  tasks.push_back(habitTask("Read", -100, "completed"));
  container().overrideWith(personalBlocksProvider, tasks);
  HabitsTile tile(container());
  ASSERT_EQ(tile.habits().size(), 2);
  ASSERT_EQ(tile.grids().size(), 2);
  const TarpinColors colors = container().read(themeColorsProvider).state();
  const auto kept = tile.grids()[0]->fills();
  ASSERT_EQ(kept.size(), 70u);
  for (const QColor& fill : kept) EXPECT_EQ(fill, QColor::fromRgba(colors.accent));
  const auto faint = tile.grids()[1]->fills();
  ASSERT_EQ(faint.size(), 70u);
  for (const QColor& fill : faint) EXPECT_EQ(fill, heroAlpha(colors.border, 0.35));
  EXPECT_EQ(tile.times()[0], QStringLiteral("09:00"));
}

TEST_F(HabitsTiles, AHabitWithoutATimeOfDayShowsNoTime) {
  // A habit kept only in the tray has no time of day.
  TaskBlock loose = habitTask(QStringLiteral("Read"), -1, "completed");
  loose.unscheduled = true;
  TaskBlocks tasks{loose, habitTask(QStringLiteral("Run"), -1, "completed")};
  container().overrideWith(personalBlocksProvider, tasks);
  HabitsTile tile(container());
  ASSERT_EQ(tile.habits().size(), 2);
  // Looks each row up by its title, so the test holds whichever of the two habits the tile lists
  // first.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(tile.times()[i].isEmpty(), tile.habits()[i].title == QStringLiteral("Read")) << i;
  }
}

TEST_F(HabitsTiles, ManyHabitsStopAt240OrFillTheHeightTheHostGives) {
  TaskBlocks tasks;
  for (int i = 0; i < 8; ++i) tasks.push_back(habitTask(QStringLiteral("H%1").arg(i), -1, "completed"));
  container().overrideWith(personalBlocksProvider, tasks);

  // A host that lets the tile take its own height.
  HabitsTile own(container());
  own.resize(300, own.sizeHint().height());
  own.show();
  ASSERT_NE(own.rows(), nullptr);
  EXPECT_EQ(own.rows()->height(), 240);
  // Shows that the eight rows really need more than 240, so the height above comes from the cap
  // and not from short content.
  EXPECT_GT(own.rows()->widget()->sizeHint().height(), 240);

  // A host of a finite height: the rows take what the header leaves, taller or shorter than 240.
  for (int given : {420, 160}) {
    HabitsTile fixed(container());
    fixed.resize(300, given);
    fixed.show();
    // The rows' top edge is the height used above them, so the expected height follows the header
    // even if its font changes.
    const int header = fixed.rows()->y();
    EXPECT_EQ(fixed.rows()->height(), given - header) << given;
  }
}

TEST_F(HabitsTiles, AFewHabitsAskForNoMoreThanTheirRows) {
  TaskBlocks tasks;
  for (int i = 0; i < 2; ++i) tasks.push_back(habitTask(QStringLiteral("H%1").arg(i), -1, "completed"));
  container().overrideWith(personalBlocksProvider, tasks);
  HabitsTile few(container());
  ASSERT_NE(few.rows(), nullptr);
  EXPECT_LT(few.rows()->sizeHint().height(), 240);
  EXPECT_EQ(few.rows()->sizeHint().height(), few.rows()->widget()->sizeHint().height());
}

}  // namespace
}  // namespace nolvex
