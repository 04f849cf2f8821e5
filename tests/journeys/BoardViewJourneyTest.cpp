#include <gtest/gtest.h>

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
};

// With a fortnight of days behind it and a task in the tray, the board opens by day on today's
// column, its neighbours beside it, all drawn without a sideways scroll.
TEST_F(BoardViewJourney, TheBoardOpensWithTodaysColumnInView) {
  ASSERT_TRUE(container().read(taskRepositoryProvider)->tasks().createUnscheduled(
      QStringLiteral("Someday")));
  for (int day = -14; day < 0; ++day) taskOn(day, QStringLiteral("Done %1 days ago").arg(-day));
  taskOn(0, QStringLiteral("Tea"));
  taskOn(1, QStringLiteral("Gym"));
  click(QStringLiteral("Timeline view — switch view"));
  click(QStringLiteral("Board"));
  ASSERT_TRUE(sees(QStringLiteral("By day")));
  for (const char* card : {"Done 1 days ago", "Tea", "Gym"}) {
    const auto shown = find(QString::fromUtf8(card));
    ASSERT_TRUE(shown) << card;
    EXPECT_TRUE(inView(*shown)) << card << " is off screen";
  }
}

}  // namespace
}  // namespace nolvex::testing
