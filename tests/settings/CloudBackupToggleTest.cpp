// The cloud backup row: what its switch and status line show, and what a tap stores.

#include <gtest/gtest.h>

#include <QWidget>
#include <optional>

#include "core/cells/Container.h"
#include "models/sync/CloudSyncState.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/sync/CloudSyncCells.h"
#include "support/AppFixture.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/settings/CloudBackupToggle.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;

// Checks the backup row in both directions: a state set on cloudSyncStatusProvider must reach the
// switch and the status line, and a tap must reach both the stored text and the provider. publish
// changes only the provider, while storedState decodes what the settings store holds. The sentence
// below is the status of a backup that is on and not full, and the time of the last sync is
// appended to it.
const QString kFollowsYou = QStringLiteral(
    "All your tasks follow you to every device you sign in on. Pictures, files and voice notes "
    "stay on each device.");

class CloudBackupToggleTest : public AppFixture {
 protected:
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  void publish(const CloudSyncState& state) {
    container().set(cloudSyncStatusProvider, std::optional<CloudSyncState>(state));
    drainEvents();
  }
  std::optional<CloudSyncState> storedState() {
    const auto text = settings().cloudSyncState();
    EXPECT_TRUE(text);
    if (!text || !text.value()) return std::nullopt;
    return CloudSyncState::decode(text.value());
  }
};

TEST_F(CloudBackupToggleTest, TheSwitchAndLineFollowTheState) {
  CloudBackupToggle toggle(container());
  EXPECT_TRUE(toggle.backupSwitch().isChecked());
  EXPECT_EQ(toggle.status(), kFollowsYou);

  CloudSyncState state;
  // lastAt counts microseconds, hence the factor of 1000 on the milliseconds.
  state.lastAt = QDateTime(QDate(2026, 3, 4), QTime(9, 5)).toMSecsSinceEpoch() * 1000;
  publish(state);
  EXPECT_EQ(toggle.status(),
            kFollowsYou + " Last synced " + formatClock(*state.lastAtTime()) + ".");

  // The same state is carried on, so lastAt is still set here and full is still set below: full
  // hides the sync time, and off wins over full.
  state.full = true;
  publish(state);
  EXPECT_TRUE(toggle.backupSwitch().isChecked());
  EXPECT_EQ(toggle.status(), "Your backup space is full. New changes stay on this device.");

  state.off = true;
  publish(state);
  EXPECT_FALSE(toggle.backupSwitch().isChecked());
  EXPECT_EQ(toggle.status(), "Off. Tasks stay on this device only.");
}

TEST_F(CloudBackupToggleTest, ATapStoresTheChoiceAndKeepsTheProgress) {
  // The three values differ from an empty state, so a tap that stored a fresh state instead of
  // changing the old one would fail the comparisons.
  CloudSyncState progress;
  progress.uid = QStringLiteral("u1");
  progress.cursor = 42;
  progress.pushedTo = 7;
  ASSERT_TRUE(settings().setCloudSyncState(progress.encode()));

  CloudBackupToggle toggle(container());
  toggle.backupSwitch().click();
  drainEvents();
  CloudSyncState off = progress;
  off.off = true;
  EXPECT_EQ(storedState(), off);
  EXPECT_EQ(container().read(cloudSyncStatusProvider), off);
  EXPECT_FALSE(toggle.backupSwitch().isChecked());
  EXPECT_EQ(toggle.status(), "Off. Tasks stay on this device only.");

  toggle.backupSwitch().click();
  drainEvents();
  EXPECT_EQ(storedState(), progress);
  EXPECT_TRUE(toggle.backupSwitch().isChecked());
}

}  // namespace
}  // namespace nolvex
