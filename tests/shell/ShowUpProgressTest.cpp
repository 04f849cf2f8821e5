#include <gtest/gtest.h>

#include "data/DatabaseProvider.h"
#include "models/schedule/ShowUpDays.h"
#include "models/schedule/ShowUpProgress.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Every day from `first` for `count` days.
QList<QDate> run(const QDate& first, int count) {
  QList<QDate> days;
  for (int i = 0; i < count; ++i) days.append(first.addDays(i));
  return days;
}

// Monday 2025-06-02 starts a week; 2025-06-09 starts the next.
const QDate kMonday(2025, 6, 2);

TEST(ShowUpDaysDecoding, KeepsOnlyDaysAndDateTimesSorted) {
  EXPECT_TRUE(ShowUpDays::decode(std::nullopt).isEmpty());
  EXPECT_TRUE(ShowUpDays::decode(QStringLiteral("")).isEmpty());
  EXPECT_TRUE(ShowUpDays::decode(QStringLiteral(R"({"a":1})")).isEmpty());
  EXPECT_TRUE(ShowUpDays::decode(QStringLiteral("not json")).isEmpty());
  EXPECT_EQ(ShowUpDays::decode(QStringLiteral(R"([3, "", "tomorrow", "2025-03-07"])")),
            QList<QDate>{QDate(2025, 3, 7)});
  EXPECT_EQ(ShowUpDays::decode(QStringLiteral(R"(["2025-03-09", "2025-03-07T23:30:00"])")),
            (QList<QDate>{QDate(2025, 3, 7), QDate(2025, 3, 9)}));
  EXPECT_EQ(ShowUpDays::encode({QDate(2025, 3, 7)}), QStringLiteral(R"(["2025-03-07"])"));
}

TEST(ShowUpProgressComputation, WeeksEarnAndLosePointsNeverBelowZero) {
  EXPECT_EQ(computeShowUp({}, kMonday), ShowUpProgress{});

  // Four days, then a week of five: the poor first week cannot go below zero.
  QList<QDate> days = run(kMonday.addDays(-7), 4) + run(kMonday, 5);
  ShowUpProgress progress = computeShowUp(days, kMonday.addDays(7));
  EXPECT_EQ(progress.points, 1);

  // Five good weeks then one poor week: 4 points, no star yet.
  days.clear();
  for (int week = 0; week < 5; ++week) days += run(kMonday.addDays(7 * week), 5);
  days += run(kMonday.addDays(35), 2);
  progress = computeShowUp(days, kMonday.addDays(42));
  EXPECT_EQ(progress.points, 4);
  EXPECT_EQ(progress.stars, 0);
  EXPECT_EQ(progress.partial, 4);

  // Six good weeks make a star and one toward the next; the current week earns nothing yet.
  days.clear();
  for (int week = 0; week < 6; ++week) days += run(kMonday.addDays(7 * week), 5);
  progress = computeShowUp(days + run(kMonday.addDays(42), 5), kMonday.addDays(46));
  EXPECT_EQ(progress.stars, 1);
  EXPECT_EQ(progress.partial, 1);
  EXPECT_EQ(progress.daysThisWeek, 5);
  EXPECT_TRUE(progress.thisWeekSafe());
}

TEST(ShowUpProgressComputation, ThisWeeksChanceAndDaysAfterToday) {
  const QDate sunday = kMonday.addDays(6);
  const QDate saturday = kMonday.addDays(5);
  ShowUpProgress progress = computeShowUp(run(kMonday, 4), sunday);
  EXPECT_EQ(progress.daysThisWeek, 4);
  EXPECT_TRUE(progress.reachable);
  EXPECT_EQ(progress.daysStillNeeded(), 1);

  progress = computeShowUp(run(kMonday, 2), saturday);
  EXPECT_FALSE(progress.reachable);

  // The clock was set back: a later day is ignored, and with nothing left only the week's
  // chance is judged.
  progress = computeShowUp({kMonday.addDays(30)}, kMonday);
  EXPECT_EQ(progress.points, 0);
  EXPECT_EQ(progress.daysThisWeek, 0);
  EXPECT_TRUE(progress.reachable);
  // Repeats count once.
  EXPECT_EQ(computeShowUp({kMonday, kMonday}, kMonday).daysThisWeek, 1);
}

class ShowUpProgressCell : public testing::AppFixture {};

TEST_F(ShowUpProgressCell, ZeroUntilTheRowExistsThenFollowsIt) {
  EXPECT_EQ(container().read(showUpProgressProvider), ShowUpProgress{});
  auto watch = container().subscribe(showUpProgressProvider, [](const ShowUpProgress&) {});
  testing::drainEvents();
  ASSERT_TRUE(container().read(taskRepositoryProvider)->settings().recordAppOpen());
  testing::drainEvents();
  EXPECT_EQ(container().read(showUpProgressProvider).daysThisWeek, 1);
}

}  // namespace
}  // namespace nolvex
