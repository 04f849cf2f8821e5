/*
 * Checks when the idle clock comes up and what sends it away. Real time plays no part: a
 * HeldTimers replaces the alert timers and keeps a callback until fireNext(), while later() only
 * moves the fixture's clock, which the re-arm throttle follows. The watch works with a single
 * timer that it replaces on activity. The clock's state lives in two cells, active and pinned.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "shell/HeldTimers.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/IdleClock.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class IdleClockTest : public testing::AppFixture {
 protected:
  IdleClockTest() {
    // The override has to be in place before an IdleClockWatch is built, because the watch arms
    // its timer on construction.
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
  }
  bool active() { return container().read(idleClockActiveProvider); }
  bool pinned() { return container().read(idleClockPinnedProvider); }
  void later(int ms) { clock().set(clock().now().addMSecs(ms)); }
  // Stores the tuning in force with the changes and lets the row's watch deliver it.
  void storeTuning(const AmbientTuningChanges& changes) {
    const AmbientTuning next = container().read(ambientTuningProvider).copyWith(changes);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(container().read(taskRepositoryProvider)->settings().setAmbientTuning(next));
    testing::drainEvents();
  }

  std::shared_ptr<testing::HeldTimers> timers = std::make_shared<testing::HeldTimers>();
};

TEST_F(IdleClockTest, ComesUpAfterTheTimeoutAndGoesOnInput) {
  IdleClockWatch watch(container());
  EXPECT_TRUE(watch.isArmed());
  ASSERT_EQ(timers->live().size(), 1u);
  EXPECT_EQ(timers->live().front()->delay, std::chrono::milliseconds(60000));

  // The first activity always re-arms; activity within the 2 s throttle does not.
  watch.recordActivity();
  EXPECT_EQ(timers->live().size(), 1u);
  later(1500);
  const auto before = timers->live().front();
  watch.recordActivity();
  EXPECT_EQ(timers->live().front(), before);
  // That makes 1500 + 600 = 2100 ms since the last re-arm, just past the throttle.
  later(600);
  watch.recordActivity();
  EXPECT_NE(timers->live().front(), before);

  timers->fireNext();
  EXPECT_TRUE(active());
  EXPECT_FALSE(pinned());
  watch.sync();
  EXPECT_FALSE(watch.isArmed());
  EXPECT_FALSE(watch.hasTimer());

  // A letter dismisses the automatic clock and goes on to the text field; a press does too.
  EXPECT_FALSE(watch.onKeyPress(false));
  EXPECT_FALSE(active());
  // Switched on through the cell, without a timer, so that the press has something to dismiss.
  container().set(idleClockActiveProvider, true);
  watch.recordActivity(true);
  EXPECT_FALSE(active());
}

TEST_F(IdleClockTest, APinnedClockWaitsForEscape) {
  container().read(selectionProvider).selectOnly("a");
  container().set(settingsOpenProvider, true);
  showTopPanelClock(container());
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
  EXPECT_EQ(container().read(activeSurfaceProvider), ActiveSurface::Hero);
  EXPECT_TRUE(active() && pinned());

  IdleClockWatch watch(container());
  EXPECT_FALSE(watch.isArmed());
  watch.recordActivity(true);
  EXPECT_FALSE(watch.onKeyPress(false));
  EXPECT_TRUE(active());
  // True means that the key was used up here; the false for a letter lets it go on.
  EXPECT_TRUE(watch.onKeyPress(true));
  EXPECT_FALSE(active() || pinned());
}

TEST_F(IdleClockTest, SettingsDecideWhetherItArms) {
  IdleClockWatch watch(container());
  storeTuning({.idleClockTimeoutSeconds = 12});
  watch.sync();
  ASSERT_EQ(timers->live().size(), 1u);
  EXPECT_EQ(timers->live().front()->delay, std::chrono::milliseconds(12000));
  // Short timeouts re-arm after 0.9 s.
  watch.recordActivity();
  // 950 ms is past the short throttle but not the 2 s one, so the throttle does depend on the
  // timeout.
  later(950);
  const auto first = timers->live().front();
  watch.recordActivity();
  EXPECT_NE(timers->live().front(), first);

  storeTuning({.idleClockAutoFullscreen = false});
  watch.sync();
  EXPECT_FALSE(watch.hasTimer());
  // The result is whole seconds from 10 to 3600: 90.6 rounds to 91.
  EXPECT_EQ(clampIdleTimeout(4.4), 10);
  EXPECT_EQ(clampIdleTimeout(90.6), 91);
  EXPECT_EQ(clampIdleTimeout(99999), 3600);
}

}  // namespace
}  // namespace nolvex
