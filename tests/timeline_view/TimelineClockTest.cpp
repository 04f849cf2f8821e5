// The timeline's one-second clock cell.

#include <QEventLoop>
#include <QTimer>

#include "state/timeline/TimelineClock.h"
#include "support/AppFixture.h"

namespace nolvex::testing {
namespace {

class TimelineClockTest : public AppFixture {};

TEST_F(TimelineClockTest, DeliversAtOnceThenOnTheNextSecond) {
  std::vector<QDateTime> seen;
  Subscription watch = container().subscribe(
      timelineClockProvider, [&](const AsyncValue<QDateTime>& v) { seen.push_back(v.value()); });
  ASSERT_TRUE(container().read(timelineClockProvider).hasValue());
  EXPECT_EQ(container().read(timelineClockProvider).value(), defaultTestNow());

  // The test clock jumps at once, but the cell's own tick still has to arrive through the event
  // loop.
  clock().advanceSeconds(1);
  QEventLoop loop;
  // Bounds the wait at three ticks, so a cell that never delivers ends in failed checks below and
  // not in a hung test.
  QTimer::singleShot(3 * kTimelineClockTickMs, &loop, &QEventLoop::quit);
  // Declared after the loop and so destroyed before it, as the listener holds the loop by
  // reference.
  QObject guard;
  container().listen(timelineClockProvider, &guard, [&](const auto&) { loop.quit(); });
  loop.exec();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), defaultTestNow().addSecs(1));
}

TEST_F(TimelineClockTest, StopsWhenNobodyWatches) {
  {
    // The inner scope ends the only subscription before the check below, and the cell is looked at
    // again once the events are drained.
    Subscription watch = container().subscribe(timelineClockProvider, [](const auto&) {});
    EXPECT_TRUE(container().isAlive(timelineClockProvider));
  }
  drainEvents();
  EXPECT_FALSE(container().isAlive(timelineClockProvider));
}

}  // namespace
}  // namespace nolvex::testing
