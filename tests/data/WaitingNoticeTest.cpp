#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "data/DatabaseFixture.h"
#include "data/tables/Tracks.h"

namespace nolvex::testing {
namespace {

// A background pass's transactions let their change notice wait, so a burst of them re-runs a
// watch once; any other commit, or the end of the pass, sends what waits on the next turn.
class WaitingNoticeTest : public DatabaseFixture {
 protected:
  enum class Write {
    Waiting,            // a background transaction adding a lane
    Plain,              // an ordinary transaction adding a lane
    WaitingRolledBack,  // a background transaction that fails and writes nothing
    WaitingEmpty,       // a background transaction that writes nothing
    PassOver,           // the pass ends: what waits is sent
  };

  WaitingNoticeTest() {
    EXPECT_TRUE(db().open().ok());
    QObject::connect(&db(), &AppDatabase::tablesChanged, &db(), [this] { ++notices; });
  }

  void write(Write kind) {
    if (kind == Write::PassOver) {
      db().sendWaitingNotice();
      return;
    }
    const Status done = db().transaction([&]() -> Status {
      if (kind != Write::Plain) db().letNoticeWait();
      if (kind == Write::WaitingEmpty) return Status::success();
      const Status added = db().insert(TracksCompanion::insert(
          QStringLiteral("lane-%1").arg(++lanes), QStringLiteral("Lane"), 1, clock().now()));
      if (!added) return added;
      if (kind == Write::WaitingRolledBack) return Status::failure(QStringLiteral("refused"));
      return Status::success();
    });
    EXPECT_EQ(done.ok(), kind != Write::WaitingRolledBack);
  }

  // Runs the event loop for that long.
  static void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }

  qint64 laneCount() { return integer(QStringLiteral("SELECT count(*) FROM \"tracks\"")); }

  int notices = 0;
  int lanes = 0;
};

TEST_F(WaitingNoticeTest, BurstsOfBackgroundWritesAreToldOnceAndOtherWritesAtOnce) {
  using W = Write;
  struct Case {
    const char* what;
    std::vector<Write> writes;  // each in its own turn of the event loop
    int noticesAtOnce;          // once the turns after the writes have run
    int noticesAfterTheWait;
  };
  const std::vector<Case> cases{
      {"a burst of background writes", {W::Waiting, W::Waiting, W::Waiting, W::Waiting}, 0, 1},
      {"an ordinary write", {W::Plain}, 1, 1},
      {"an ordinary write during a burst takes the burst along",
       {W::Waiting, W::Waiting, W::Plain},
       1,
       1},
      {"a burst, then the end of its pass", {W::Waiting, W::Waiting, W::PassOver}, 1, 1},
      {"the end of a pass with nothing waiting", {W::PassOver}, 0, 0},
      {"a background write that rolls back, then an ordinary one",
       {W::WaitingRolledBack, W::Plain},
       1,
       1},
      {"a background transaction that writes nothing", {W::WaitingEmpty}, 0, 0},
  };
  for (const Case& c : cases) {
    drainEvents();
    waitMs(2 * AppDatabase::kWaitingNoticeMs);
    notices = 0;
    std::vector<qint64> seen;
    const DatabaseWatch watch = db().watch<qint64>(
        {QStringLiteral("tracks")}, [this] { return Result<qint64>::success(laneCount()); },
        [&seen](Result<qint64> count) { seen.push_back(count.valueOr(-1)); });
    QElapsedTimer elapsed;
    elapsed.start();
    for (const Write kind : c.writes) {
      write(kind);
      drainEvents();
    }
    // On a machine so slow that the burst outlasted the wait, one notice per wait went out.
    const qint64 took = elapsed.elapsed();
    const bool quick = took < AppDatabase::kWaitingNoticeMs;
    const qint64 bound = 1 + took / AppDatabase::kWaitingNoticeMs;
    if (quick) {
      EXPECT_EQ(notices, c.noticesAtOnce) << c.what;
    } else {
      EXPECT_LE(notices, bound) << c.what;
    }
    waitMs(2 * AppDatabase::kWaitingNoticeMs);
    drainEvents();
    if (quick) {
      EXPECT_EQ(notices, c.noticesAfterTheWait) << c.what;
      // One hand-over per notice, the last one with the final result.
      EXPECT_EQ(seen.size(), size_t(1 + c.noticesAfterTheWait)) << c.what;
    } else {
      EXPECT_LE(notices, bound + 1) << c.what;
    }
    EXPECT_EQ(seen.back(), laneCount()) << c.what;
  }
}

}  // namespace
}  // namespace nolvex::testing
