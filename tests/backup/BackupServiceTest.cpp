/*
 * Takes the backup service through export, file choice and restore on real folders, with a fake
 * file picker in place of the dialogs. The archive work answers through callbacks, so each test
 * stores the answer in an optional and pumps the event loop until it is filled. Restoring is tried
 * both in one call and in its two steps, prepare and commit, with the live database closed between
 * them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <memory>

#include "backup/BackupTrees.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "platform/AppFolders.h"
#include "state/backup/BackupService.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "support/TaskRows.h"
#include "utils/backup/StagedRestore.h"

namespace nolvex {
namespace {

using testing::writeTreeFile;

class BackupServiceTest : public testing::AppFixture {
 protected:
  BackupServiceTest() : picker_(std::make_shared<testing::FakeFilePicker>()) {}

  BackupContext context(const QDateTime& now = testing::defaultTestNow()) {
    return BackupContext{picker_, container().read(appFoldersProvider), testing::plannerLayout(),
                         now};
  }
  // Turns the callback into a return value. If no answer comes within 20 s the wait is reported as
  // failed and a failure is returned, so the caller never reads an empty optional.
  SavedBackup exportNow(const QDateTime& now) {
    std::optional<SavedBackup> saved;
    BackupService::exportBackup(context(now), &receiver_,
                                [&saved](const SavedBackup& s) { saved = s; });
    EXPECT_TRUE(testing::pumpUntil([&saved] { return saved.has_value(); }, 20000));
    return saved.value_or(SavedBackup::failure("no answer"));
  }
  void addTask(const QString& id) {
    const QDateTime start = testing::defaultTestNow();
    ASSERT_TRUE(container().read(databaseProvider)->upsertBlock(
        testing::plannedTaskRow(id, "lane", start, start.addSecs(3600))));
  }

  // The service gets this same object through the context, so a test sets the next answer and
  // reads the recorded requests on it.
  std::shared_ptr<testing::FakeFilePicker> picker_;
  // As a member it outlives every wait in a test, so the callbacks tied to it still have their
  // receiver.
  QObject receiver_;
};

TEST_F(BackupServiceTest, TheSaveDialogSuggestsTheDaysNameAndCancelWritesNothing) {
  // One minute before midnight, the name must still carry the day as given, 2025-03-03.
  const QDateTime third(QDate(2025, 3, 3), QTime(23, 59));
  EXPECT_EQ(BackupService::_stamp(third), "2025-03-03");
  const SavedBackup cancelled = exportNow(third);
  // Cancelling is a success that holds no path; a failure is kept for a backup that was tried and
  // went wrong.
  ASSERT_TRUE(cancelled.ok());
  EXPECT_FALSE(cancelled->has_value());
  ASSERT_EQ(picker_->saveRequests.size(), 1u);
  EXPECT_EQ(picker_->saveRequests[0].title, "Back up Nolvex");
  EXPECT_EQ(picker_->saveRequests[0].suggestedName, "nolvex-backup-2025-03-03.zip");
  EXPECT_EQ(picker_->saveRequests[0].extension, "zip");
  EXPECT_TRUE(QDir(root()).entryList({"*.zip"}, QDir::Files).isEmpty());

  // Adding a task also makes sure that there is a database for the second export to archive.
  addTask("saved");
  picker_->saveAnswer = QDir(root()).filePath("mine.zip");
  const SavedBackup saved = exportNow(third);
  ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
  EXPECT_EQ(saved->value_or(""), picker_->saveAnswer);
  EXPECT_TRUE(testing::archiveNames(picker_->saveAnswer).contains("tarpin.sqlite"));
}

TEST_F(BackupServiceTest, ATargetInsideTheSupportFolderIsRefusedAndNothingIsWritten) {
  addTask("a");
  // Taken after the task is added, so that the comparison at the end sees only what the export
  // did.
  const auto before = testing::treeContents(supportFolder());
  picker_->saveAnswer = QDir(supportFolder()).filePath("inside.zip");
  const SavedBackup refused = exportNow(testing::defaultTestNow());
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(QFileInfo::exists(picker_->saveAnswer));
  EXPECT_EQ(testing::treeContents(supportFolder()), before);
}

TEST_F(BackupServiceTest, PickingAskForOneZipAndCancelIsNothing) {
  // The outer optional tells whether the callback ran, the inner one whether a file was chosen; a
  // cancel fills the first and leaves the second empty.
  std::optional<std::optional<QString>> picked;
  BackupService::pickBackupFile(picker_, [&picked](const std::optional<QString>& p) { picked = p; });
  // There is no pumping here: with the fake picker the answer arrives before the call returns.
  ASSERT_TRUE(picked.has_value());
  EXPECT_FALSE(picked->has_value());
  ASSERT_EQ(picker_->openRequests.size(), 1u);
  EXPECT_EQ(picker_->openRequests[0].extensions, QStringList{"zip"});
  EXPECT_FALSE(picker_->openRequests[0].multiple);
  picker_->openAnswer = {"/x/b.zip"};
  BackupService::pickBackupFile(picker_, [&picked](const std::optional<QString>& p) { picked = p; });
  EXPECT_EQ(picked->value_or(""), "/x/b.zip");
}

TEST_F(BackupServiceTest, ARestoredCopyHoldsWhatWasThereWhenTheArchiveWasMade) {
  // This file is copied along with the folder further down, and the archive leaves it out, so the
  // restore has nothing to replace it with.
  writeTreeFile(supportFolder(), "mcp_endpoint.json", "{\"token\":\"the copy's own\"}");
  addTask("before-1");
  addTask("before-2");
  const QString archive = QDir(root()).filePath("e2e.zip");
  std::optional<Status> written;
  BackupService::writeBackupTo(supportFolder(), archive, testing::plannerLayout(), &receiver_,
                               [&written](const Status& s) { written = s; });
  ASSERT_TRUE(testing::pumpUntil([&written] { return written.has_value(); }, 20000));
  ASSERT_TRUE(written->ok()) << written->error().toStdString();
  // This task is too late for the archive but in time for the copy of the folder, so the restore
  // has to make it disappear.
  addTask("after");

  // A copy of the folder as it is now, journal and all, restored from the archive.
  const auto copyFolders = std::make_shared<RootedAppFolders>(QDir(root()).filePath("copy"));
  const QString copy = *copyFolders->applicationSupport();
  for (const auto& [relative, bytes] : testing::treeContents(supportFolder())) {
    // The listing names folders too, and those must not be written out as files; the check asks
    // the source folder, since the copy may not have them yet.
    if (!QFileInfo(QDir(supportFolder()).filePath(relative)).isDir())
      writeTreeFile(copy, relative, bytes);
  }
  std::optional<Status> restored;
  // The context carries the copy's folders, so the restore works on the copy and leaves the test's
  // own open database alone.
  BackupService::restoreBackup(
      BackupContext{picker_, copyFolders, testing::plannerLayout(), testing::defaultTestNow()},
      archive, &receiver_, [&restored](const Status& s) { restored = s; });
  ASSERT_TRUE(testing::pumpUntil([&restored] { return restored.has_value(); }, 20000));
  ASSERT_TRUE(restored->ok()) << restored->error().toStdString();

  // The archive held no secret file, so the copy keeps its own.
  EXPECT_EQ(testing::fileBytes(QDir(copy).filePath("mcp_endpoint.json")),
            "{\"token\":\"the copy's own\"}");
  // A second database object opens the copy's files afresh, so the rows below are read from what
  // the restore left on disk.
  AppDatabase reopened(copyFolders, std::make_shared<FixedClock>(testing::defaultTestNow()));
  ASSERT_TRUE(reopened.open().ok());
  for (const char* id : {"before-1", "before-2"}) {
    const auto row = reopened.getBlock(id);
    ASSERT_TRUE(row.ok());
    EXPECT_TRUE(row->has_value()) << id;
  }
  // The lookup must succeed and find nothing. A database that could not be read would fail at ok()
  // and not pass for a missing task.
  const auto later = reopened.getBlock("after");
  ASSERT_TRUE(later.ok());
  EXPECT_FALSE(later->has_value());
}

TEST_F(BackupServiceTest, PrepareTouchesNothingLiveAndCommitMovesItIn) {
  addTask("kept");
  const QString archive = QDir(root()).filePath("b.zip");
  std::optional<Status> written;
  BackupService::writeBackupTo(supportFolder(), archive, testing::plannerLayout(), &receiver_,
                               [&written](const Status& s) { written = s; });
  ASSERT_TRUE(testing::pumpUntil([&written] { return written.has_value(); }, 20000));
  // Written after the archive was made, so the archive knows nothing of it; the check after the
  // commit shows that a restore keeps such files.
  writeTreeFile(supportFolder(), "attachments/new.png", "added later");

  std::optional<PreparedRestore> prepared;
  BackupService::prepareRestore(context(), archive, &receiver_,
                                [&prepared](const PreparedRestore& p) { prepared = p; });
  ASSERT_TRUE(testing::pumpUntil([&prepared] { return prepared.has_value(); }, 20000));
  ASSERT_TRUE(prepared->ok()) << prepared->error().toStdString();
  // The live database is closed before the commit replaces its file; an open connection would go
  // on using the old one.
  container().read(databaseProvider)->close();

  std::optional<Status> committed;
  BackupService::commitRestore(**prepared, &receiver_,
                               [&committed](const Status& s) { committed = s; });
  ASSERT_TRUE(testing::pumpUntil([&committed] { return committed.has_value(); }, 20000));
  EXPECT_TRUE(committed->ok()) << committed->error().toStdString();
  EXPECT_EQ(testing::fileBytes(QDir(supportFolder()).filePath("attachments/new.png")), "added later");
  // SQLite treats a -wal file as part of the database it lies beside, so a journal of the old
  // database must not remain next to the restored one.
  EXPECT_FALSE(QFileInfo::exists(QDir(supportFolder()).filePath("tarpin.sqlite-wal")));

  std::optional<PreparedRestore> refused;
  BackupService::prepareRestore(context(), QDir(root()).filePath("none.zip"), &receiver_,
                                [&refused](const PreparedRestore& p) { refused = p; });
  ASSERT_TRUE(testing::pumpUntil([&refused] { return refused.has_value(); }, 20000));
  // A file that does not exist gets the same message as one that is not a backup, and it comes
  // from the prepare step, before a commit is possible.
  EXPECT_EQ(refused->error(), StagedRestore::notABackupMessage());
}

}  // namespace
}  // namespace nolvex
