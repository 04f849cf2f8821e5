/*
 * Follows a watched query from a write to its receiver, both directly and through a stream cell. A
 * watch runs its query once on creation, then again on a later turn of the event loop after a
 * commit that touched its tables. The tests therefore call drainEvents() between a write and the
 * check of what was emitted. The counts start at 1 because a new database already holds the
 * default lane.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/cells/Cells.h"
#include "data/DatabaseFixture.h"
#include "data/WatchCell.h"
#include "data/tables/Pins.h"
#include "data/tables/Tracks.h"

namespace nolvex::testing {
namespace {

// The query lambda holds its own copy of db, because it runs again after the builder has returned.
// A failed count is passed on as a failure instead of being turned into a number.
const StreamCell<qint64> laneCountCell{
    "laneCountCell",
    [](Ref& ref, Emitter<qint64> out) {
      auto db = ref.watch(databaseProvider);
      watchIntoCell<qint64>(
          ref, *db, {QStringLiteral("tracks")},
          [db]() -> Result<qint64> {
            const auto count = db->selectValue(QStringLiteral("SELECT count(*) FROM \"tracks\""));
            if (!count) return Result<qint64>::failure(count.error());
            return Result<qint64>::success(count->toInteger());
          },
          out);
    },
    CellOptions{.autoDispose = true}};

class WatchTest : public DatabaseFixture {
 protected:
  // Watches the lane count, recording every emission.
  DatabaseWatch watchLanes() {
    return db().watch<qint64>(
        {QStringLiteral("tracks")},
        [this] {
          return Result<qint64>::success(
              integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")));
        },
        [this](Result<qint64> result) { emitted.push_back(result.valueOr(-1)); });
  }
  void addLane(const QString& id) {
    ASSERT_TRUE(db().insert(TracksCompanion::insert(id, id, 1, clock().now())).ok());
  }

  // A failed result would be recorded as -1, which can't be mistaken for a lane count.
  std::vector<qint64> emitted;
};

TEST_F(WatchTest, EmitsOnListenAndAfterWritesToItsTablesOnly) {
  const DatabaseWatch watch = watchLanes();
  // No events have been drained yet, so the first value arrives within the watch call itself.
  EXPECT_EQ(emitted, std::vector<qint64>({1}));
  addLane(QStringLiteral("a"));
  EXPECT_EQ(emitted.size(), 1u);  // coalesced to the next turn of the event loop
  drainEvents();
  EXPECT_EQ(emitted, std::vector<qint64>({1, 2}));

  PinsCompanion pin;
  pin.id = QStringLiteral("p");
  pin.colorValue = qint64{0};
  pin.position = qint64{0};
  pin.createdAt = clock().now();
  ASSERT_TRUE(db().insert(pin).ok());
  drainEvents();
  // The pin is in a table this watch didn't name, so nothing new is emitted.
  EXPECT_EQ(emitted.size(), 2u);

  run(QStringLiteral("DELETE FROM \"tracks\" WHERE \"id\" = 'a'"));
  drainEvents();
  EXPECT_EQ(emitted, std::vector<qint64>({1, 2, 1}));
}

TEST_F(WatchTest, ATransactionNotifiesOnceAtCommitAndARollbackNotAtAll) {
  const DatabaseWatch watch = watchLanes();
  const Status committed = db().transaction([&] {
    for (const char* id : {"a", "b", "c"}) addLane(QString::fromLatin1(id));
    return Status::success();
  });
  ASSERT_TRUE(committed.ok());
  drainEvents();
  // Three inserts give one emission, straight from 1 to 4 with no 2 or 3 between.
  EXPECT_EQ(emitted, std::vector<qint64>({1, 4}));

  const Status failed = db().transaction([&] {
    addLane(QStringLiteral("d"));
    // The inner failure is returned by the outer transaction as its own, so d is rolled back along
    // with e.
    return db().transaction([&]() -> Status {
      addLane(QStringLiteral("e"));
      return Status::failure(QStringLiteral("stop"));
    });
  });
  EXPECT_EQ(failed.error(), QStringLiteral("stop"));
  // An exception in the body comes out as a failed result carrying its text and does not reach the
  // caller.
  const auto thrown = db().transaction([&]() -> Result<int> {
    addLane(QStringLiteral("f"));
    throw std::runtime_error("thrown");
  });
  EXPECT_EQ(thrown.error(), QStringLiteral("thrown"));
  drainEvents();
  EXPECT_EQ(emitted, std::vector<qint64>({1, 4}));
  EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")), 4);
  EXPECT_FALSE(db().inTransaction());
}

TEST_F(WatchTest, AnInnerSavepointRollsBackAloneInsideACommittedTransaction) {
  const DatabaseWatch watch = watchLanes();
  const Status committed = db().transaction([&] {
    addLane(QStringLiteral("a"));
    EXPECT_FALSE(db().transaction([&] {
                       addLane(QStringLiteral("b"));
                       return Status::failure(QStringLiteral("inner"));
                     })
                     .ok());
    return Status::success();
  });
  ASSERT_TRUE(committed.ok());
  drainEvents();
  // The default lane and a make 2; b was undone with its savepoint.
  EXPECT_EQ(emitted, std::vector<qint64>({1, 2}));
}

TEST_F(WatchTest, ADroppedWatchStopsRunning) {
  { const DatabaseWatch watch = watchLanes(); }
  // The watch was destroyed at the end of the block above, so this write finds no receiver.
  addLane(QStringLiteral("a"));
  drainEvents();
  EXPECT_EQ(emitted, std::vector<qint64>({1}));
}

TEST_F(WatchTest, FeedsAStreamCellUntilItIsDisposed) {
  std::vector<qint64> seen;
  {
    const Subscription subscription =
        container().subscribe(laneCountCell, [&](const AsyncValue<qint64>& value) {
          if (value.hasValue()) seen.push_back(value.value());
        });
    EXPECT_EQ(container().read(laneCountCell).value(), 1);
    addLane(QStringLiteral("a"));
    drainEvents();
    EXPECT_EQ(container().read(laneCountCell).value(), 2);
  }
  drainEvents();
  // The subscription ended with its block, and the cell is disposed once the event loop has run.
  EXPECT_FALSE(container().isAlive(laneCountCell));
  addLane(QStringLiteral("b"));
  drainEvents();
  // Lane b brings the table to 3, yet the last value seen is still 2.
  EXPECT_EQ(seen.back(), 2);
}

}  // namespace
}  // namespace nolvex::testing
