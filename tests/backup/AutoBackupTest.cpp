/*
 * Runs the daily automatic backup on temporary planner trees and inspects the files it leaves. The
 * fixture builds a support folder holding content that belongs in an archive beside sounds,
 * journals and secrets that do not, and the time is handed to each run. The date in an archive's
 * name carries the state between runs: it tells whether the day is done, which archives are old
 * enough to prune and which one is the last backup.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backup/BackupTrees.h"
#include "utils/backup/AutoBackup.h"

namespace nolvex {
namespace {

using testing::archiveNames;
using testing::fileBytes;
using testing::writeTreeFile;

const QDateTime kNinthOfMarch(QDate(2026, 3, 9), QTime(9, 30));

class AutoBackupTest : public ::testing::Test {
 protected:
  AutoBackupTest() { useRoot(QStringLiteral("first")); }
  // A fresh planner tree under its own folder of the temporary root.
  void useRoot(const QString& name) {
    root_ = QDir(dir_.path()).filePath(name);
    testing::writeItemDatabase(QDir(support()).filePath("tarpin.sqlite"), 3);
    writeTreeFile(support(), "tarpin.sqlite-wal", "journal");
    writeTreeFile(support(), "mcp_endpoint.json", "{\"token\":\"secret\"}");
    writeTreeFile(support(), "nolvex_session.json", "{\"session\":\"secret\"}");
    writeTreeFile(support(), "attachments/a.png", "png");
    // This folder stays empty, so it can reach the archive only as an entry of its own,
    // \"attachments/sub/\".
    QDir().mkpath(QDir(support()).filePath("attachments/sub"));
    writeTreeFile(support(), "settings.json", "{}");
    for (const char* regenerable : {"focus/rain.wav", "generated_music/t.wav", "chiptune/c.wav"})
      writeTreeFile(support(), regenerable, "sound");
  }
  QString support() const { return QDir(root_).filePath("support"); }
  QString documents() const { return QDir(root_).filePath("documents"); }
  QString backups() const { return QDir(documents()).filePath("Nolvex Backups"); }
  AutoBackupPlaces places() const { return {support(), documents(), testing::plannerLayout()}; }

  QTemporaryDir dir_;
  // The path helpers read this at each call, so one call of useRoot moves support, documents and
  // backups together.
  QString root_;
};

TEST_F(AutoBackupTest, OneArchiveADayWithoutRegenerableSoundsJournalsOrSecrets) {
  // Each pass needs its own root: in a shared one the first pass's archive would mark the day as
  // done and the second would write nothing.
  for (const bool cacheIsAFolder : {false, true}) {
    SCOPED_TRACE(cacheIsAFolder ? "cache folder" : "cache file");
    useRoot(cacheIsAFolder ? QStringLiteral("with-cache-folder") : QStringLiteral("with-cache-file"));
    if (cacheIsAFolder) {
      writeTreeFile(support(), "cache/thumb.png", "thumb");
    } else {
      // A plain file named cache has to be left out just as the folder is; the expected names
      // below are the same for both passes.
      writeTreeFile(support(), "cache", "cache file");
    }
    ASSERT_TRUE(AutoBackup::runIfDue(places(), kNinthOfMarch).ok());
    const QString archive = QDir(backups()).filePath("nolvex-backup-2026-03-09.zip");
    ASSERT_TRUE(QFileInfo::exists(archive));
    // Folder and archive are open to their owner alone, since they hold the user's whole planner.
    EXPECT_EQ(testing::unixMode(backups()), 0700u);
    EXPECT_EQ(testing::unixMode(archive), 0600u);

    QStringList names = archiveNames(archive);
    names.sort();
    // Of the folders only the empty one has an entry; attachments/ is implied by the file in it.
    EXPECT_EQ(names, (QStringList{"attachments/a.png", "attachments/sub/", "settings.json",
                                  "tarpin.sqlite"}));

    // The day is done: a second run writes nothing.
    const QByteArray first = fileBytes(archive);
    // The new file would change the archive's bytes if the second run, an hour later, wrote it
    // again.
    writeTreeFile(support(), "later.txt", "after the first run");
    ASSERT_TRUE(AutoBackup::runIfDue(places(), kNinthOfMarch.addSecs(3600)).ok());
    EXPECT_EQ(fileBytes(archive), first);
    // Hidden entries are listed too, so a working file left behind would show up here.
    EXPECT_EQ(QDir(backups()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"nolvex-backup-2026-03-09.zip"});
  }
}

TEST_F(AutoBackupTest, PruningKeepsTheSevenNewestDatedArchivesAndNothingElseIsTouched) {
  QDir().mkpath(backups());
  // Ten old archives and the one made below are eleven. The seven newest are 9 March and 5 to 10
  // February, so 1 to 4 February go.
  for (int day = 1; day <= 10; ++day)
    writeTreeFile(backups(), AutoBackup::archiveName(QDate(2026, 2, day)), "old");
  // Two of these are near misses, one with a .part ending and one with an unpadded date. Pruning
  // must neither delete them nor count them among the seven.
  for (const char* own : {"holiday.zip", "photos.zip", "nolvex-backup-2026-02-11.zip.part",
                          "notes.txt", "nolvex-backup-2026-2-1.zip"})
    writeTreeFile(backups(), own, "the user's");

  ASSERT_TRUE(AutoBackup::runIfDue(places(), kNinthOfMarch).ok());
  QStringList left = QDir(backups()).entryList(QDir::Files | QDir::Hidden);
  left.sort();
  EXPECT_EQ(left, (QStringList{"holiday.zip", "nolvex-backup-2026-02-05.zip",
                               "nolvex-backup-2026-02-06.zip", "nolvex-backup-2026-02-07.zip",
                               "nolvex-backup-2026-02-08.zip", "nolvex-backup-2026-02-09.zip",
                               "nolvex-backup-2026-02-10.zip", "nolvex-backup-2026-02-11.zip.part",
                               "nolvex-backup-2026-03-09.zip", "nolvex-backup-2026-2-1.zip",
                               "notes.txt", "photos.zip"}));
}

TEST_F(AutoBackupTest, TheLastBackupIsTheNewestNameNotTheNewestFile) {
  // A missing folder and an empty one both mean that there is no backup yet, not an error.
  EXPECT_FALSE(AutoBackup::lastBackup(documents()).has_value());
  QDir().mkpath(backups());
  EXPECT_FALSE(AutoBackup::lastBackup(documents()).has_value());
  // Names and file times run in opposite orders here. The 8 March archive has the oldest file
  // time, yet its time is the answer, and photos.zip is passed over although it is the newest
  // file.
  writeTreeFile(backups(), "nolvex-backup-2026-03-08.zip", "a", 0600, 1'773'000'000);
  writeTreeFile(backups(), "nolvex-backup-2026-03-01.zip", "b", 0600, 1'774'000'000);
  writeTreeFile(backups(), "photos.zip", "c", 0600, 1'775'000'000);
  EXPECT_EQ(AutoBackup::lastBackup(documents()), QDateTime::fromSecsSinceEpoch(1'773'000'000));

  EXPECT_FALSE(AutoBackup::folder(std::nullopt).has_value());
  EXPECT_FALSE(AutoBackup::lastBackup(std::nullopt).has_value());
  // Without a documents folder there is nowhere to write; the run then succeeds and does nothing.
  const AutoBackupPlaces nowhere{support(), std::nullopt, testing::plannerLayout()};
  EXPECT_TRUE(AutoBackup::runIfDue(nowhere, kNinthOfMarch).ok());
  EXPECT_FALSE(QFileInfo::exists(QDir(backups()).filePath("nolvex-backup-2026-03-09.zip")));
}

TEST_F(AutoBackupTest, AHalfDoneRunIsOverwrittenByTheNextRunOfTheDay) {
  const QString working = QDir(backups()).filePath("nolvex-backup-2026-03-09.zip.part");
  // A run that breaks off after the folder and its working file exist.
  const AutoBackupPlaces broken{QDir(root_).filePath("gone"), documents(),
                                testing::plannerLayout()};
  EXPECT_FALSE(AutoBackup::runIfDue(broken, kNinthOfMarch).ok());
  writeTreeFile(backups(), "nolvex-backup-2026-03-09.zip.part", "half an archive");
  EXPECT_FALSE(AutoBackup::runIfDue(broken, kNinthOfMarch).ok());
  // A failed run leaves an earlier working file as it was; only the successful run below replaces
  // it, and the finished archive then stands under its final name.
  EXPECT_EQ(fileBytes(working), "half an archive");

  ASSERT_TRUE(AutoBackup::runIfDue(places(), kNinthOfMarch).ok());
  EXPECT_FALSE(QFileInfo::exists(working));
  EXPECT_TRUE(archiveNames(QDir(backups()).filePath("nolvex-backup-2026-03-09.zip"))
                  .contains("tarpin.sqlite"));
}

TEST(AutoBackupNamesTest, DayNamesArePaddedAndOnlyThoseArePrunable) {
  EXPECT_EQ(AutoBackup::_two(3), "03");
  EXPECT_EQ(AutoBackup::_two(12), "12");
  EXPECT_EQ(AutoBackup::archiveName(QDate(2026, 3, 9)), "nolvex-backup-2026-03-09.zip");
  // The x in front and the \" (1)\" before the ending show that the whole name has to match, not
  // just a part of it.
  const struct {
    const char* name;
    bool dated;
  } cases[] = {{"nolvex-backup-2026-03-09.zip", true},   {"nolvex-backup-2026-3-9.zip", false},
               {"nolvex-backup-2026-03-09.zip.part", false}, {"holiday.zip", false},
               {"xnolvex-backup-2026-03-09.zip", false}, {"nolvex-backup-2026-03-09 (1).zip", false}};
  for (const auto& c : cases) EXPECT_EQ(AutoBackup::isDailyArchiveName(c.name), c.dated) << c.name;
}

}  // namespace
}  // namespace nolvex
