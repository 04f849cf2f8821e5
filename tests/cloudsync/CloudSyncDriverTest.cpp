#include <gtest/gtest.h>

#include "data/DatabaseFixture.h"
#include "models/account/Account.h"
#include "shell/HeldTimers.h"
#include "state/account/AuthCells.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/BackgroundWork.h"
#include "state/sync/CloudSyncCells.h"
#include "state/sync/CloudSyncDriver.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInSyncService.h"

namespace nolvex::testing {
namespace {

using std::chrono::milliseconds;

class CloudSyncDriving : public DatabaseFixture {
 protected:
  CloudSyncDriving() {
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers_));
    container().overrideWith(
        cloudSyncTransportProvider,
        std::shared_ptr<CloudSyncTransport>(
            std::make_shared<StandInSyncTransport>(service_, QStringLiteral("acc"))));
  }
  TaskRepository& repository() { return *container().read(taskRepositoryProvider); }
  void signIn() {
    ASSERT_TRUE(repository()
                    .settings()
                    .setAccount(Account{QStringLiteral("acc"), QStringLiteral("a@b.c")})
                    .ok());
    // The account cell follows the settings write only after the event loop has run.
    drainEvents();
    ASSERT_TRUE(container().read(accountProvider));
  }
  CloudSyncState stored() {
    // Decoded from the settings on each call, so a loop waiting on it sees a pass's write as soon
    // as it lands.
    return CloudSyncState::decode(repository().settings().cloudSyncState().value());
  }
  void store(const CloudSyncState& state) {
    ASSERT_TRUE(repository().settings().setCloudSyncState(state.encode()).ok());
  }
  std::optional<CloudSyncState> published() { return container().read(cloudSyncStatusProvider); }
  // Fires the oldest timer and lets the pass it started finish.
  void fire() {
    ASSERT_TRUE(timers_->fireNext());
    drainEvents();
    spinUntil([&] { return !service_.stalled(); }, 200);
    drainEvents();
  }

  // Members are initialised before the constructor body, which is why the overrides there can
  // already use both of these.
  std::shared_ptr<HeldTimers> timers_ = std::make_shared<HeldTimers>();
  StandInSyncService service_;
};

TEST_F(CloudSyncDriving, TimersTickAtFourThenEverySixtySeconds) {
  CloudSyncDriver driver(container(), nullptr);
  const auto armed = timers_->live();
  ASSERT_EQ(armed.size(), 2u);
  EXPECT_EQ(armed[0]->delay, milliseconds(4000));
  EXPECT_EQ(armed[1]->delay, milliseconds(60000));
  // The first shot, at 4,000 ms, is not repeated, while the 60,000 ms one arms itself again. After
  // both have fired just one timer is left.
  ASSERT_TRUE(timers_->fireNext());
  ASSERT_TRUE(timers_->fireNext());
  ASSERT_EQ(timers_->live().size(), 1u);
  EXPECT_EQ(timers_->live()[0]->delay, milliseconds(60000));
}

TEST_F(CloudSyncDriving, SignedOutTicksTouchNothing) {
  CloudSyncDriver driver(container(), nullptr);
  fire();
  EXPECT_FALSE(published());
  EXPECT_EQ(service_.calls(), 0);
}

TEST_F(CloudSyncDriving, SyncOffPublishesTheStoredStateAndRunsNoPass) {
  signIn();
  CloudSyncState off;
  off.off = true;
  // A cursor of 9 sets this state apart from a default one, so the equality below shows that the
  // stored state was published.
  off.cursor = 9;
  store(off);
  CloudSyncDriver driver(container(), nullptr);
  fire();
  EXPECT_EQ(published(), off);
  EXPECT_EQ(service_.calls(), 0);
}

TEST_F(CloudSyncDriving, FirstTickRunsAPassAndStoresItsProgress) {
  signIn();
  service_.put("acc", "x",
               Json{{"id", "x"}, {"color_value", 1}, {"start", 1}, {"end", 2},
                    {"original_planned_seconds", 1}, {"root_task_id", "x"}, {"created_at", 1},
                    {"updated_at", 5}});
  CloudSyncDriver driver(container(), nullptr);
  ASSERT_TRUE(timers_->fireNext());
  // The stored state, still the default, is published as the pass starts. The new cursor appears
  // in the cell only once the pass has finished.
  EXPECT_EQ(published(), CloudSyncState{});
  ASSERT_TRUE(spinUntil([&] { return stored().cursor == 1; }));
  drainEvents();
  EXPECT_EQ(stored().uid, QStringLiteral("acc"));
  ASSERT_TRUE(published());
  EXPECT_EQ(published()->cursor, 1);
  EXPECT_TRUE(published()->lastAt);
}

// A switch flipped while a pass waits on the service survives the pass's write.
TEST_F(CloudSyncDriving, SwitchingOffDuringAPassIsKept) {
  signIn();
  service_.put("acc", "x",
               Json{{"id", "x"}, {"color_value", 1}, {"start", 1}, {"end", 2},
                    {"original_planned_seconds", 1}, {"root_task_id", "x"}, {"created_at", 1},
                    {"updated_at", 5}});
  // Holds the pass at its pull, after it has begun but before it writes its progress.
  service_.stallNext("/sync/v1/pull");
  CloudSyncDriver driver(container(), nullptr);
  ASSERT_TRUE(timers_->fireNext());
  ASSERT_TRUE(spinUntil([&] { return service_.stalled(); }));
  // Flips the switch behind the waiting pass. The pass must add its cursor to what is stored when
  // it writes; writing back the state it started from would turn sync on again.
  store(stored().copyWith(std::nullopt, true));
  service_.release();
  ASSERT_TRUE(spinUntil([&] { return stored().cursor == 1; }));
  EXPECT_TRUE(stored().off);
}

TEST_F(CloudSyncDriving, FailedPassStoresProgressButKeepsThePublishedState) {
  signIn();
  service_.put("acc", "x",
               Json{{"id", "x"}, {"color_value", 1}, {"start", 1}, {"end", 2},
                    {"original_planned_seconds", 1}, {"root_task_id", "x"}, {"created_at", 1},
                    {"updated_at", 5}});
  // The next push gets no answer, which the pass takes as a failure.
  service_.answerNext("/sync/v1/push", std::nullopt);
  CloudSyncState before;
  before.uid = QStringLiteral("acc");
  store(before);
  // A local row makes the pass push, and the push fails.
  ASSERT_TRUE(db().execute(QStringLiteral(
                               "INSERT INTO task_blocks (id, color_value, start, \"end\", "
                               "original_planned_seconds, root_task_id, created_at, updated_at) "
                               "VALUES ('local', 1, 1, 2, 1, 'local', 1, 3)"))
                  .ok());
  CloudSyncDriver driver(container(), nullptr);
  ASSERT_TRUE(timers_->fireNext());
  // The pull came before the failed push, so its cursor of 1 is kept and those rows need not be
  // fetched again.
  ASSERT_TRUE(spinUntil([&] { return stored().cursor == 1; }));
  drainEvents();
  // Still the state published at the start: a failed pass does not show its partial progress.
  EXPECT_EQ(published(), before);
}

TEST_F(CloudSyncDriving, HaltedBackgroundWorkStartsNoFurtherPass) {
  signIn();
  CloudSyncDriver driver(container(), nullptr);
  container().read(backgroundWorkProvider).halt();
  EXPECT_TRUE(timers_->live().empty());
  // Halting has dropped the timers, so the tick is called directly to show that it too starts no
  // pass, even with an account signed in.
  driver.tick();
  drainEvents();
  EXPECT_EQ(service_.calls(), 0);
}

}  // namespace
}  // namespace nolvex::testing
