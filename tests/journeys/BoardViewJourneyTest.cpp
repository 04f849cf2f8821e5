#include <gtest/gtest.h>

#include <initializer_list>

#include "core/cells/Container.h"
#include "journeys/Journey.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

class BoardViewJourney : public Journey {
 protected:
  void taskOn(int daysFromToday, const QString& title) {
    const QDateTime start(defaultTestNow().date().addDays(daysFromToday), QTime(15, 0));
    ASSERT_TRUE(container().read(taskRepositoryProvider)->tasks().createBlock(
        start, start.addSecs(3600), {.title = title}));
  }

  // The board, by day, opened from the toolbar's view switch.
  void openTheBoard() {
    switchView(QStringLiteral("Board"));
    ASSERT_TRUE(sees(QStringLiteral("By day")));
  }

  void expectInView(std::initializer_list<const char*> cards) {
    for (const char* card : cards) {
      const auto shown = find(QString::fromUtf8(card));
      ASSERT_TRUE(shown) << card;
      EXPECT_TRUE(inView(*shown)) << card << " is off screen";
    }
  }
};

// With a fortnight of days behind it and a task in the tray, the board opens by day on today's
// column, its neighbours beside it, all drawn without a sideways scroll.
TEST_F(BoardViewJourney, TheBoardOpensWithTodaysColumnInView) {
  ASSERT_TRUE(container().read(taskRepositoryProvider)->tasks().createUnscheduled(
      QStringLiteral("Someday")));
  for (int day = -14; day < 0; ++day) taskOn(day, QStringLiteral("Done %1 days ago").arg(-day));
  taskOn(0, QStringLiteral("Tea"));
  taskOn(1, QStringLiteral("Gym"));
  openTheBoard();
  expectInView({"Done 1 days ago", "Tea", "Gym"});
}

// When the columns up to today's fit the view, the board opens at its start: nothing the user
// could see without scrolling lies scrolled away to the left.
TEST_F(BoardViewJourney, TheBoardByDayOpensAtItsStartWhenTodayFitsBeside) {
  ASSERT_TRUE(container().read(taskRepositoryProvider)->tasks().createUnscheduled(
      QStringLiteral("Someday")));
  taskOn(-1, QStringLiteral("Call mum"));
  taskOn(0, QStringLiteral("Tea"));
  taskOn(1, QStringLiteral("Gym"));
  for (int day = 340; day < 350; day += 2) taskOn(day, QStringLiteral("Later %1").arg(day));
  openTheBoard();
  expectInView({"Someday", "Call mum", "Tea", "Gym"});
}

// Where today's column lies beyond the view, the board opens on it with yesterday's beside it,
// however many days follow.
TEST_F(BoardViewJourney, TheBoardByDayOpensOnTodayWithYesterdayBeside) {
  for (int day = -14; day <= 14; ++day) {
    taskOn(day, day == 0    ? QStringLiteral("Tea")
                : day == -1 ? QStringLiteral("Call mum")
                            : QStringLiteral("Day %1").arg(day));
  }
  openTheBoard();
  expectInView({"Call mum", "Tea", "Day 1"});
  const auto earlier = find(QStringLiteral("Day -3"));
  ASSERT_TRUE(earlier);
  EXPECT_FALSE(inView(*earlier)) << "the board did not move to today";
}

}  // namespace
}  // namespace nolvex::testing
