/*
 * Exercises three inspector widgets: a series' history strip, its weekday bars and the routine
 * card. The history and routine tests first write blocks through the repository, drain the event
 * loop, then build the widget on one block's id and read back texts, colours and visibility. The
 * weekday test skips the database and hands its shares straight to the section. Writes reach a
 * widget that already exists through queued events, so a drain stands between a write and the
 * check that depends on it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/timeline/Instant.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/inspector/RecurrenceHistoryRow.h"
#include "widgets/inspector/TaskStackRow.h"
#include "widgets/inspector/WeekdayPatternSection.h"

namespace nolvex {
namespace {

class SeriesRowsTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }
  // A series of daily instances from June 1; states repeat the given cycle.
  QStringList makeSeries(int count, const QStringList& cycle) {
    QStringList ids;
    for (int i = 0; i < count; ++i) {
      const QDateTime start(QDate(2025, 6, 1).addDays(i), QTime(9, 0));
      TaskBlock row = *repo().tasks().createBlock(start, start.addSecs(1800), {.title = "Run"});
      row.recurrenceId = QStringLiteral("series");
      row.state = cycle[i % cycle.size()];
      EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
      ids.append(row.id);
    }
    testing::drainEvents();
    return ids;
  }
};

TEST_F(SeriesRowsTest, FewerThanTwoInstancesShowNothing) {
  const QStringList ids = makeSeries(1, {"completed"});
  RecurrenceHistoryRow row(container(), ids[0]);
  EXPECT_TRUE(row.isHidden());
  EXPECT_TRUE(row.cells().isEmpty());
}

TEST_F(SeriesRowsTest, FortyFiveInstancesShowThirtyCellsAndCountAll) {
  // 45 is seven full cycles of six plus three more. Completed fills two places per cycle, so 7 * 2
  // + 2 = 16, and missed fills one, so 7 + 1 = 8. The strip keeps the last thirty, indexes 15 to
  // 44, which puts the row's own instance 40 in cell 40 - 15 = 25.
  const QStringList ids =
      makeSeries(45, {"completed", "completed", "missed", "partial", "cancelled", "upcoming"});
  RecurrenceHistoryRow row(container(), ids[40]);
  ASSERT_FALSE(row.isHidden());
  ASSERT_EQ(row.cells().size(), 30);
  EXPECT_EQ(row.countsText(), "16 done · 8 missed of 45");
  EXPECT_EQ(row.cells().front()->instanceId(), ids[15]);
  EXPECT_TRUE(row.cells()[25]->current());
  EXPECT_FALSE(row.cells()[24]->current());

  const TarpinColors& colors = container().read(themeColorsProvider).state();
  // Cell k shows instance 15 + k, whose state is cycle[(15 + k) % 6].
  const QList<std::pair<int, QColor>> fills{
      {3, QColor::fromRgba(0xFF34D399)}, {5, QColor::fromRgba(0xFFEF4A6E)},
      {0, QColor::fromRgba(0xFFF5A623)}, {1, QColor::fromRgba(colors.border)},
      {2, QColor::fromRgba(colors.surface)}};
  for (const auto& [at, fill] : fills) EXPECT_EQ(row.cells()[at]->fillColor(), fill) << at;
  // Instance 18 falls on June 1 + 18 days, hence Jun 19.
  EXPECT_EQ(row.cells()[3]->toolTip(), "Jun 19 · done");
  EXPECT_EQ(row.cells()[2]->toolTip(), "Jun 18 · still to come");
}

TEST_F(SeriesRowsTest, ATapSelectsTheInstanceAloneAndCentresTheTimeline) {
  const QStringList ids = makeSeries(3, {"completed"});
  RecurrenceHistoryRow row(container(), ids[2]);
  row.show();
  // Starting from another selected instance shows that the tap replaces the selection instead of
  // adding to it.
  container().read(selectionProvider).selectOnly(ids[2]);
  QTest::mouseClick(row.cells()[0], Qt::LeftButton);
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{ids[0]});
  const auto centre = container().read(timelineViewportProvider).state().centerTime();
  const auto wanted = instantFrom(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
  // The timeline centres on the instance's start, 9:00, not on the middle of its half hour. The
  // second of slack absorbs rounding in the viewport's own time arithmetic.
  EXPECT_LE(std::chrono::abs(centre - wanted), std::chrono::seconds(1));
}

TEST_F(SeriesRowsTest, WeekdayBarsMarkTheFirstBestAndHideWithoutShares) {
  WeekdayPatternSection section(container(), QStringLiteral("none"));
  section.showShares({0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(section.isHidden());

  // Index 0 is Monday, so the tie at 0.8 is between Tuesday and Friday, and the earlier day alone
  // is marked best.
  section.showShares({0.25, 0.8, 0.5, 0, 0.8, 0, 0});
  ASSERT_FALSE(section.isHidden());
  ASSERT_EQ(section.bars().size(), 7);
  section.resize(280, 60);
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  WeekdayDayBar* tuesday = section.bars()[1];
  EXPECT_TRUE(tuesday->bar().best);
  EXPECT_FALSE(section.bars()[4]->bar().best);
  EXPECT_EQ(tuesday->barColor(), QColor::fromRgba(colors.success));
  WeekdayDayBar* wednesday = section.bars()[2];
  EXPECT_EQ(wednesday->barColor(), QColor::fromRgba(colors.accent));
  // A share of 0.5 gives a bar 19 high standing on a baseline at 34, so it spans 15 to 34.
  EXPECT_DOUBLE_EQ(wednesday->barRect().height(), 19);
  EXPECT_DOUBLE_EQ(wednesday->barRect().bottom(), 34);
  EXPECT_EQ(wednesday->toolTip(), "50% done");
  EXPECT_EQ(section.bars()[3]->toolTip(), "nothing resolved on this day");
  EXPECT_EQ(section.bars()[3]->barColor(), QColor::fromRgba(colors.border));
}

TEST_F(SeriesRowsTest, TheRoutineCardReadsItsStreakAndLeavesTheRoutine) {
  // With no instance completed there is no streak, so the card falls back to the plain task count.
  const QStringList ids = makeSeries(3, {"upcoming"});
  ASSERT_TRUE(repo().habits().createStack(QStringLiteral("Morning"), ids));
  testing::drainEvents();
  TaskStackRow row(container(), ids[0]);
  testing::drainEvents();
  ASSERT_FALSE(row.isHidden());
  EXPECT_EQ(row.nameLabel()->fullText(), "Morning");
  EXPECT_EQ(row.lineLabel()->text(), "3 tasks in this routine");
  EXPECT_EQ(row.leaveButton()->toolTip(), "Leave the routine — keeps the task");
  row.leaveButton()->click();
  // The undo step exists as soon as the click returns; the card hides only after the drain below.
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Remove from stack");
  EXPECT_TRUE(repo().tasks().getBlock(ids[0]).value().has_value());
  testing::drainEvents();
  EXPECT_TRUE(row.isHidden());
}

}  // namespace
}  // namespace nolvex
