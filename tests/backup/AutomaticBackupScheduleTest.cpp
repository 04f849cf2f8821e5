/*
 * Checks that scheduling sets up a single delayed backup run and that a failure is only printed.
 * Held timers take the place of the real ones, so a test fires the twenty-second timer by hand.
 * The backup itself then runs on a worker thread, and each test has to wait for that worker before
 * it looks at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QThreadPool>
#include <chrono>
#include <memory>

#include "backup/BackupTrees.h"
#include "data/DatabaseProvider.h"
#include "data/AppDatabase.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "screens/AutomaticBackup.h"
#include "shell/HeldTimers.h"
#include "state/backup/BackupLayoutCell.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "utils/backup/AutoBackup.h"

namespace nolvex {
namespace {

class AutomaticBackupScheduleTest : public testing::AppFixture {
 protected:
  AutomaticBackupScheduleTest() : timers_(std::make_shared<testing::HeldTimers>()) {
    // The override is in place before a test schedules anything, so the delay is recorded and not
    // waited for.
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers_));
  }
  std::shared_ptr<testing::HeldTimers> timers_;
};

TEST_F(AutomaticBackupScheduleTest, TheCheckRunsOnceTwentySecondsAfterItIsScheduled) {
  // Opening the database creates the file that the archive is expected to hold at the end.
  ASSERT_TRUE(container().read(databaseProvider)->open().ok());
  bindBackupLayout(container());
  EXPECT_EQ(container().read(backupLayoutProvider).secretNames,
            testing::plannerLayout().secretNames);
  scheduleAutomaticBackup(container());
  ASSERT_EQ(timers_->live().size(), 1u);
  EXPECT_EQ(timers_->live()[0]->delay, std::chrono::seconds(20));

  const auto documents = container().read(appFoldersProvider)->documents();
  ASSERT_TRUE(documents.ok());
  EXPECT_FALSE(AutoBackup::lastBackup(*documents).has_value());
  ASSERT_TRUE(timers_->fireNext());
  // The archive appears from another thread, so the event loop is pumped until it is there, for 20
  // s at most.
  ASSERT_TRUE(testing::pumpUntil([&documents] { return AutoBackup::lastBackup(*documents).has_value(); },
                                 20000));
  // No new timer is set after the run: the check happens once and does not repeat.
  EXPECT_TRUE(timers_->live().empty());
  EXPECT_FALSE(timers_->fireNext());
  const QStringList archives =
      QDir(*AutoBackup::folder(*documents)).entryList({"nolvex-backup-*.zip"}, QDir::Files);
  ASSERT_EQ(archives.size(), 1);
  EXPECT_TRUE(testing::archiveNames(QDir(*AutoBackup::folder(*documents)).filePath(archives[0]))
                  .contains("tarpin.sqlite"));
}

TEST_F(AutomaticBackupScheduleTest, AFailedRunPrintsItsDiagnosticAndReachesNoView) {
  ASSERT_TRUE(container().read(databaseProvider)->open().ok());
  // Without the layout no archive may be made: the run fails on its worker.
  scheduleAutomaticBackup(container());
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(timers_->fireNext());
  // The captured text may be read only once the worker is done, or the message might not be
  // printed yet.
  ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              ::testing::HasSubstr("Nolvex: automatic backup failed — the backup layout is not bound"));
  const auto documents = container().read(appFoldersProvider)->documents();
  EXPECT_FALSE(AutoBackup::lastBackup(*documents).has_value());
}

}  // namespace
}  // namespace nolvex
