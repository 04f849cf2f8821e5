// The commit of a held transaction runs on a worker: the caller hears of it on a later turn of
// the event loop; meanwhile the transaction stays held, so other writes are refused and reads
// wait for the commit; a commit that fails rolls the whole transaction back.

#include <gtest/gtest.h>

#include <optional>

#include "data/DatabaseFixture.h"
#include "data/tables/Tracks.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

class HeldCommitTest : public DatabaseFixture {
 protected:
  HeldCommitTest() {
    EXPECT_TRUE(db().open().ok());
    QObject::connect(&db(), &AppDatabase::tablesChanged, &db(),
                     [this](const CommittedChanges& changes) {
                       if (changes.touches(QStringLiteral("tracks"))) ++laneNotices;
                     });
  }

  Status addLane(const QString& id) {
    return db().insert(TracksCompanion::insert(id, QStringLiteral("Lane"), 1, clock().now()));
  }
  qint64 lanes(const QString& id) {
    return integer(QStringLiteral("SELECT count(*) FROM \"tracks\" WHERE \"id\" = ?"), {id});
  }

  int laneNotices = 0;
};

TEST_F(HeldCommitTest, TheCommitEndsOnALaterTurnAndHoldsOffWritesUntilThen) {
  // A note whose owner is missing is refused only when the transaction commits.
  run(QStringLiteral("PRAGMA foreign_keys = ON"));
  run(QStringLiteral("CREATE TABLE \"owners\" (\"id\" INTEGER PRIMARY KEY)"));
  run(
      QStringLiteral("CREATE TABLE \"owned\" (\"owner\" INTEGER REFERENCES \"owners\"(\"id\") "
                     "DEFERRABLE INITIALLY DEFERRED)"));
  struct Case {
    const char* what;
    bool orphan;  // the transaction leaves a row without its owner
  };
  const Case cases[] = {{"a commit that succeeds", false}, {"a commit that fails", true}};
  int made = 0;
  for (const Case& c : cases) {
    drainEvents();
    laneNotices = 0;
    const QString lane = QStringLiteral("held-%1").arg(++made);
    ASSERT_TRUE(db().holdTransaction().ok()) << c.what;
    const Status written = db().whileHolding([&]() -> Status {
      if (Status added = addLane(lane); !added) return added;
      if (!c.orphan) return Status::success();
      const auto orphan = db().execute(QStringLiteral("INSERT INTO \"owned\" VALUES (7)"));
      return orphan ? Status::success() : Status::failure(orphan.error());
    });
    ASSERT_TRUE(written.ok()) << c.what << ": " << written.error().toStdString();

    std::optional<Status> ended;
    db().commitHeldTransaction([&ended](Status committed) { ended = std::move(committed); });
    EXPECT_FALSE(ended.has_value()) << c.what << ": heard of on a later turn, not at once";
    EXPECT_TRUE(db().commitsHeldTransaction()) << c.what;
    EXPECT_TRUE(db().holdsTransaction()) << c.what;
    const auto other = db().execute(QStringLiteral("INSERT INTO \"owners\" VALUES (?)"), {made});
    ASSERT_FALSE(other.ok()) << c.what;
    EXPECT_EQ(other.error(), AppDatabase::busyMessage()) << c.what;
    // A read waits for the commit: the connection is the worker's until it ends.
    EXPECT_EQ(lanes(lane), 1) << c.what;
    // Nothing rolls back a transaction whose commit runs: the commit decides.
    db().rollBackHeldTransaction();
    EXPECT_TRUE(db().holdsTransaction()) << c.what;

    ASSERT_TRUE(pumpUntil([&] { return ended.has_value(); })) << c.what;
    EXPECT_EQ(ended->ok(), !c.orphan) << c.what;
    if (c.orphan) {
      EXPECT_TRUE(ended->error().contains(QStringLiteral("FOREIGN KEY"))) << c.what;
    }
    EXPECT_FALSE(db().holdsTransaction()) << c.what;
    EXPECT_FALSE(db().commitsHeldTransaction()) << c.what;
    EXPECT_FALSE(db().inTransaction()) << c.what;
    EXPECT_EQ(lanes(lane), c.orphan ? 0 : 1) << c.what;
    EXPECT_EQ(integer(QStringLiteral("SELECT count(*) FROM \"owned\"")), 0) << c.what;
    drainEvents();
    // Committed, the lane is told of; rolled back, it is told of again, as reads saw it.
    EXPECT_EQ(laneNotices, 1) << c.what;
    // Writes are taken again at once.
    EXPECT_TRUE(addLane(lane + QStringLiteral("-after")).ok()) << c.what;
  }
}

}  // namespace
}  // namespace nolvex::testing
