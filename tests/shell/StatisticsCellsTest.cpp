/*
 * Checks derived statistics: the day's load, the shared group of a selection, the glow setting and
 * the experience points. The cell tests write through the repository, let events run so the
 * streams deliver, and then read the cell; a read straight after a write could still see the old
 * value. The points are a plain calculation and need no container.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/InsightCells.h"
#include "state/shell/StatisticsCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class StatisticsCellsTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }

  // The latest value of a stream cell, kept alive while the test watches it.
  template <class C>
  auto latest(const C& cell) {
    // The subscription must outlive this call, because the tests read the cell again after further
    // writes.
    holds_.push_back(container().subscribe(cell, [](const auto&) {}));
    testing::drainEvents();
    return container().read(cell);
  }

  // As a member of the derived class it is released before the fixture's own members.
  std::vector<Subscription> holds_;
};

TEST_F(StatisticsCellsTest, TodaysLoadIsOverOnlyPastTenHoursAndFollowsWrites) {
  const QDateTime morning(QDate(2025, 6, 10), QTime(8, 0));
  ASSERT_TRUE(repo().tasks().createBlock(morning, morning.addSecs(10 * 3600),
                                         NewBlockOptions{.title = QStringLiteral("Deep work")}));
  const auto atTen = latest(todayLoadProvider);
  ASSERT_TRUE(atTen.hasValue());
  EXPECT_EQ(atTen.value().load, std::chrono::hours(10));
  // Exactly ten hours is not over; the extra minute from 20:00 to 20:01 below tips it.
  EXPECT_FALSE(atTen.value().over);

  ASSERT_TRUE(
      repo().tasks().createBlock(morning.addSecs(12 * 3600), morning.addSecs(12 * 3600 + 60),
                                 NewBlockOptions{.title = QStringLiteral("One more minute")}));
  testing::drainEvents();
  EXPECT_TRUE(container().read(todayLoadProvider).value().over);
}

TEST_F(StatisticsCellsTest, EmptyGroupKeyPublishesNoneAndKeysIgnoreOrder) {
  EXPECT_EQ(groupSelectionKey({QStringLiteral("b"), QStringLiteral("a")}), QStringLiteral("a,b"));
  // A key of only a separator names no block, so the cell delivers a value, and that value is
  // empty.
  const auto none = latest(sharedGroupIdProvider(QStringLiteral(",")));
  ASSERT_TRUE(none.hasValue());
  EXPECT_FALSE(none.value());
}

TEST_F(StatisticsCellsTest, GlowIsOnWithoutAStoredRow) {
  EXPECT_TRUE(container().read(ambientGlowEnabledProvider));
}

TEST(ExperiencePointsTest, DaysOfFocusOpenDaysAndHalfPointsForRepeats) {
  // 24 hours are 1 day, plus 2 open days, plus 3 repeats at 0.5: 1 + 2 + 1.5 = 4.5.
  EXPECT_DOUBLE_EQ(experiencePoints(std::chrono::hours(24), 2, 3), 4.5);
  EXPECT_DOUBLE_EQ(experiencePoints(std::chrono::seconds(59), 0, 0), 0.0);
}

}  // namespace
}  // namespace nolvex
