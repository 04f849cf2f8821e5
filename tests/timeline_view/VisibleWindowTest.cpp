// The live range queries of the visible window: what they deliver, and how many stay open.

#include <QDateTime>

#include "ViewFixture.h"
#include "data/tables/TaskBlocks.h"
#include "state/timeline/VisibleWindow.h"

namespace nolvex::testing {
namespace {

// Fixed to UTC, so the ranges and the rows do not shift with the time zone of the machine.
QDateTime windowAt(int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, 5), QTime(hour, minute), Qt::UTC);
}

qint64 ms(const QDateTime& t) {
  return t.toMSecsSinceEpoch();
}

QStringList idsOf(const std::vector<TaskBlock>& tasks) {
  QStringList ids;
  for (const TaskBlock& task : tasks) ids << task.id;
  return ids;
}

class VisibleWindowTest : public ViewFixture {};

// The range is 8:00 to 12:00 with both ends included: a task ending at 8:00 or starting at 12:00
// is in, one ending at 7:59 or starting at 12:01 is out. A task from 5:00 to 14:00 counts too,
// although neither of its ends lies inside.
TEST_F(VisibleWindowTest, DeliversLiveScheduledTasksTouchingTheRangeByStart) {
  addTask("ends-at-from", "default", windowAt(7), windowAt(8));
  addTask("starts-at-to", "default", windowAt(12), windowAt(13));
  addTask("inside", "default", windowAt(9), windowAt(10));
  addTask("before", "default", windowAt(6), windowAt(7, 59));
  addTask("after", "default", windowAt(12, 1), windowAt(13));
  addTask("spans", "default", windowAt(5), windowAt(14));
  addTask("deleted", "default", windowAt(9), windowAt(10));
  addTask("tray", "default", windowAt(9), windowAt(10));
  // The deleted and the tray task have the same times as "inside", so only their flags can keep
  // them out of the result.
  ASSERT_TRUE(
      db().execute(R"(UPDATE "task_blocks" SET "deleted" = 1 WHERE "id" = 'deleted')").ok());
  ASSERT_TRUE(
      db().execute(R"(UPDATE "task_blocks" SET "unscheduled" = 1 WHERE "id" = 'tray')").ok());

  const auto& window = container().read(visibleBlocksProvider({ms(windowAt(8)), ms(windowAt(12))}));
  ASSERT_TRUE(window.hasValue());
  // Sorted by start: 5:00, 7:00, 9:00, 12:00. The rows were inserted in another order, so
  // insertion order would fail here.
  EXPECT_EQ(idsOf(window.value()),
            (QStringList{"spans", "ends-at-from", "inside", "starts-at-to"}));
}

TEST_F(VisibleWindowTest, ReEmitsAfterAWriteToTheTasks) {
  const BlockRangeKey key{ms(windowAt(8)), ms(windowAt(12))};
  // Held through the write, so the second read sees the same live query deliver again and not a
  // newly opened one.
  Subscription watch = container().subscribe(visibleBlocksProvider(key), [](const auto&) {});
  EXPECT_TRUE(container().read(visibleBlocksProvider(key)).value().empty());
  addTask("new", "default", windowAt(9), windowAt(10));
  // The change reaches the cell through the event queue; the read below relies on this drain.
  drainEvents();
  EXPECT_EQ(idsOf(container().read(visibleBlocksProvider(key)).value()), QStringList{"new"});
}

TEST_F(VisibleWindowTest, MarkersBetweenBothEndsIncludedByTime) {
  // The later marker goes in first, so the expected order can only come from sorting by time.
  addMarker("late", windowAt(12));
  addMarker("early", windowAt(8));
  addMarker("outside", windowAt(12, 1));
  const auto& markers =
      container().read(visibleMarkersProvider({ms(windowAt(8)), ms(windowAt(12))}));
  ASSERT_TRUE(markers.hasValue());
  ASSERT_EQ(markers.value().size(), 2u);
  EXPECT_EQ(markers.value()[0].id, "early");
  EXPECT_EQ(markers.value()[1].id, "late");
}

// Panning across chunks must not leave a live query behind per chunk visited.
TEST_F(VisibleWindowTest, OnlyTheSixMostRecentRangesStayOpen) {
  auto recent = container().read(recentBlockRangesProvider);
  std::vector<BlockRangeKey> keys;
  // Eight ranges of three minutes, each starting a minute after the last: 0 to 180000 ms, then
  // 60000 to 240000 ms, and so on. They overlap but are distinct keys.
  for (int i = 0; i < 8; ++i) keys.push_back({i * 60000LL, (i + 3) * 60000LL});
  for (const BlockRangeKey& key : keys) {
    // Nothing subscribes in this test, so being among the recent ranges is what keeps a query open
    // after the read.
    recent->use(key);
    container().read(visibleBlocksProvider(key));
  }
  drainEvents();
  // Eight ranges were used and six are held, so the two oldest, 0 and 1, have gone.
  EXPECT_FALSE(container().isAlive(visibleBlocksProvider(keys[0])));
  EXPECT_FALSE(container().isAlive(visibleBlocksProvider(keys[1])));
  for (int i = 2; i < 8; ++i) EXPECT_TRUE(container().isAlive(visibleBlocksProvider(keys[i]))) << i;

  // Coming back to a held range makes it the most recent: the next new range drops another.
  recent->use(keys[2]);
  // From oldest to newest the list was 3, 4, 5, 6, 7, 2, so this seventh range pushes out 3.
  // Without the renewed use it would have been 2.
  recent->use({99 * 60000LL, 102 * 60000LL});
  drainEvents();
  EXPECT_TRUE(container().isAlive(visibleBlocksProvider(keys[2])));
  EXPECT_FALSE(container().isAlive(visibleBlocksProvider(keys[3])));
  EXPECT_EQ(recent->keys().size(), 6u);
}

TEST_F(VisibleWindowTest, MarkerRangesAreHeldTheSameWay) {
  auto recent = container().read(recentMarkerRangesProvider);
  // Seven ranges are one more than is held, so just the first is dropped.
  for (int i = 0; i < 7; ++i) {
    const BlockRangeKey key{i * 60000LL, (i + 3) * 60000LL};
    recent->use(key);
    container().read(visibleMarkersProvider(key));
  }
  drainEvents();
  // The key is built anew here: ranges are matched by their two values, not by identity.
  EXPECT_FALSE(container().isAlive(visibleMarkersProvider({0, 3 * 60000LL})));
  EXPECT_TRUE(container().isAlive(visibleMarkersProvider({6 * 60000LL, 9 * 60000LL})));
}

}  // namespace
}  // namespace nolvex::testing
