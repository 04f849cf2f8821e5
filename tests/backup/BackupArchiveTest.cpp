/*
 * Writes archives of a planner folder and checks them with readers that do not share the writer's
 * code, such as unzip, zipinfo and SQLite, as well as with the project's own reader. The other
 * cases cover what has to hold when a write goes wrong: a refused or failed write leaves the
 * source folder, the earlier archive and the folder around it as they were. Two of them force the
 * failure midway, by removing a planned file and by limiting the file size in a child process.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include "backup/BackupTrees.h"
#include "utils/backup/BackupArchive.h"
#include "utils/backup/ZipReader.h"

namespace nolvex {
namespace {

using testing::fileBytes;
using testing::plannerLayout;
using testing::writeTreeFile;

class BackupArchiveTest : public ::testing::Test {
 protected:
  BackupArchiveTest() { QDir().mkpath(support()); }
  QString support() const { return QDir(dir_.path()).filePath("support"); }
  // Paths made here lie beside the support folder, not in it, which is where an archive may be
  // written.
  QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

  // The tree of a manual archive: the database with its journal, content at two depths, and
  // both secret files.
  void writePlannerTree() {
    testing::writeItemDatabase(QDir(support()).filePath("tarpin.sqlite"), 3);
    ::chmod(QFile::encodeName(QDir(support()).filePath("tarpin.sqlite")).constData(), 0640);
    writeTreeFile(support(), "tarpin.sqlite-wal", "stale journal");
    writeTreeFile(support(), "tarpin.sqlite-shm", "stale index");
    // The odd seconds matter. The basic ZIP time field counts in steps of two seconds, so these
    // times come back exactly only if the archive also stores a finer timestamp.
    writeTreeFile(support(), "attachments/a.png", "png", 0640, 1'700'000'011);
    writeTreeFile(support(), "voice/x.m4a", "m4a", 0600, 1'700'000'013);
    writeTreeFile(support(), "themes/p/theme.json", "{}", 0644, 1'700'000'015);
    writeTreeFile(support(), "mcp_endpoint.json", "{\"token\":\"secret\"}", 0600);
    writeTreeFile(support(), "nolvex_session.json", "{\"session\":\"secret\"}", 0600);
  }

  QTemporaryDir dir_;
};

// Gives the form that zipinfo -T prints, in local time; in UTC 1'700'000'011 becomes
// 20231114.221331.
QString zipinfoTime(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyyMMdd.hhmmss"));
}

TEST_F(BackupArchiveTest, AManualArchiveHoldsEveryFileAndFolderButSecretsAndJournals) {
  writePlannerTree();
  const QString target = path("backup.zip");
  const Status written =
      BackupArchive::write(support(), plannerLayout(), ArchiveScope::whole, target);
  ASSERT_TRUE(written.ok()) << written.error().toStdString();

  QStringList names = testing::archiveNames(target);
  names.sort();
  // A whole archive lists the folders that hold files as well, here attachments/, themes/,
  // themes/p/ and voice/.
  EXPECT_EQ(names, (QStringList{"attachments/", "attachments/a.png", "tarpin.sqlite", "themes/",
                                "themes/p/", "themes/p/theme.json", "voice/", "voice/x.m4a"}));
  EXPECT_EQ(testing::unixMode(target), 0600u);

  QProcess test;
  // The unzip tool checks every entry's checksum, so a fault shared by the project's own writer
  // and reader would still show.
  test.start("unzip", {"-t", target});
  ASSERT_TRUE(test.waitForFinished());
  EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();

  QProcess info;
  info.start("zipinfo", {"-T", target});
  ASSERT_TRUE(info.waitForFinished());
  const QString listing = QString::fromUtf8(info.readAllStandardOutput());
  const struct {
    const char* name;
    const char* mode;
    qint64 modified;
  } files[] = {{"attachments/a.png", "-rw-r-----", 1'700'000'011},
               {"voice/x.m4a", "-rw-------", 1'700'000'013},
               {"themes/p/theme.json", "-rw-r--r--", 1'700'000'015}};
  for (const auto& file : files) {
    // With no matching line value(0) is an empty string, so the checks below fail with a message
    // instead of reading past the list.
    const QString line = listing.split(u'\n').filter(QString::fromUtf8(file.name)).value(0);
    EXPECT_TRUE(line.startsWith(QString::fromLatin1(file.mode))) << line.toStdString();
    // This is zipinfo's mark for normal deflate, so the entry was compressed and not merely
    // stored.
    EXPECT_TRUE(line.contains(QStringLiteral("defN"))) << line.toStdString();
    EXPECT_TRUE(line.contains(zipinfoTime(file.modified))) << line.toStdString();
  }
  const QString database = listing.split(u'\n').filter(QStringLiteral("tarpin.sqlite")).value(0);
  const QFileInfo live(QDir(support()).filePath("tarpin.sqlite"));
  // The snapshot carries the live file's time and mode.
  EXPECT_TRUE(database.contains(zipinfoTime(live.lastModified().toSecsSinceEpoch())))
      << database.toStdString();
  EXPECT_TRUE(database.startsWith(QStringLiteral("-rw-r-----"))) << database.toStdString();
  // The hidden working files must be gone from beside the target once the write succeeds.
  EXPECT_TRUE(QDir(dir_.path()).entryList({".nolvex-backup-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(BackupArchiveTest, ATargetInsideTheFolderIsRefusedBeforeAnythingIsWritten) {
  writePlannerTree();
  const auto before = testing::treeContents(support());
  // The alias leads into the support folder from outside, so its target is refused only if links
  // are resolved before the paths are compared.
  ASSERT_TRUE(QFile::link(support(), path("alias")));
  for (const QString& target :
       {QDir(support()).filePath("b.zip"), QDir(support()).filePath("voice/b.zip"),
        path("alias/attachments/b.zip")}) {
    EXPECT_FALSE(BackupArchive::write(support(), plannerLayout(), ArchiveScope::whole, target).ok())
        << target.toStdString();
  }
  EXPECT_EQ(testing::treeContents(support()), before);
  // The name support-old begins with support but is a different folder; a plain prefix comparison
  // of the two paths would get this wrong.
  EXPECT_FALSE(BackupArchive::isInside(path("support-old/b.zip"), support()));
}

TEST_F(BackupArchiveTest, AnUnboundLayoutArchivesNothing) {
  writePlannerTree();
  // A default layout names no secrets, so an archive made with it could include them. The write
  // therefore has to fail and leave no file.
  EXPECT_FALSE(BackupArchive::write(support(), BackupLayout{}, ArchiveScope::whole, path("b.zip")).ok());
  EXPECT_FALSE(QFileInfo::exists(path("b.zip")));
}

TEST_F(BackupArchiveTest, TheDatabaseIsOneConsistentSnapshotWhileTheMainThreadWrites) {
  const QString live = QDir(support()).filePath("tarpin.sqlite");
  testing::writeItemDatabase(live, 1000);
  // Another 4 MiB to archive gives the inserts below more time to overlap with the write.
  writeTreeFile(support(), "attachments/big.bin", QByteArray(4 << 20, 'b'));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(live).constData(), &db), SQLITE_OK);
  // NORMAL spares a flush per commit; what the snapshot sees does not depend on it.
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=5000;", nullptr, nullptr, nullptr);

  QFuture<Status> archived = QtConcurrent::run([this] {
    return BackupArchive::write(support(), plannerLayout(), ArchiveScope::whole,
                                path("during.zip"));
  });
  // Each insert is a transaction of its own, so the snapshot may fall between any two of them.
  for (int i = 0; i < 10'000; ++i) {
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO item(v) VALUES('x')", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  archived.waitForFinished();
  ASSERT_TRUE(archived.result().ok()) << archived.result().error().toStdString();

  auto reader = ZipReader::open(path("during.zip"));
  ASSERT_TRUE(reader.ok());
  for (const auto& entry : (*reader)->entries()) {
    EXPECT_FALSE(entry.name.startsWith(QStringLiteral("tarpin.sqlite-"))) << entry.name.toStdString();
    if (entry.name == QStringLiteral("tarpin.sqlite")) {
      ASSERT_TRUE((*reader)->extractTo(entry, path("copy.sqlite")).ok());
    }
  }
  sqlite3* copy = nullptr;
  // Opening read-only keeps the check itself from changing the copy.
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path("copy.sqlite")).constData(), &copy,
                            SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(copy);

  const std::vector<qint64> ids = testing::itemIds(path("copy.sqlite"));
  // The 1,000 rows from before the start must all be there, and 10,000 more at most; where in
  // between the snapshot falls is left to timing.
  ASSERT_GE(ids.size(), 1000u);
  ASSERT_LE(ids.size(), 11'000u);
  // The ids must run from 1 without a gap. A snapshot of 4,200 rows, say, holds exactly 1 to
  // 4,200; a missing id would mean that it mixed two states.
  for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(ids[i], static_cast<qint64>(i + 1));
  EXPECT_FALSE(QFileInfo::exists(path("copy.sqlite-wal")));
}

TEST_F(BackupArchiveTest, AFailedWriteLeavesTheEarlierArchiveByteIdentical) {
  writePlannerTree();
  const QString target = path("backup.zip");
  ASSERT_TRUE(BackupArchive::write(support(), plannerLayout(), ArchiveScope::whole, target).ok());
  const QByteArray before = fileBytes(target);

  // Planning and writing are called apart here, which opens the gap in which a listed file can
  // vanish.
  auto planned = BackupArchive::plan(support(), plannerLayout(), ArchiveScope::whole);
  ASSERT_TRUE(planned.ok());
  // A file removed between the listing and the write.
  ASSERT_TRUE(QFile::remove(QDir(support()).filePath("voice/x.m4a")));
  EXPECT_FALSE(BackupArchive::writeEntries(*planned, plannerLayout(), target).ok());
  EXPECT_EQ(fileBytes(target), before);
  // Only the archive and the support folder remain, so the failed write also cleared away its
  // working file.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"backup.zip", "support"}));
}

TEST_F(BackupArchiveTest, AFullDiskLeavesTheEarlierArchiveByteIdentical) {
  writePlannerTree();
  const QString target = path("backup.zip");
  ASSERT_TRUE(BackupArchive::write(support(), plannerLayout(), ArchiveScope::whole, target).ok());
  const QByteArray before = fileBytes(target);
  // Bytes that do not compress, so the archive must grow past the limit below.
  QByteArray noise(1 << 20, Qt::Uninitialized);
  // The fixed seed gives the same noise in every run; fillRange counts 32-bit words, hence the
  // division by 4.
  QRandomGenerator(42).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
  writeTreeFile(support(), "attachments/noise.bin", noise);

  // A child process whose files may not grow past 64 KiB meets a full disk at its first large
  // write; the answer is its exit code.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going past the limit normally kills the process with SIGXFSZ. With that signal ignored the
    // write call returns an error instead, which the archive code has to handle as it would a full
    // disk.
    const struct rlimit limit {64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
    // The child leaves through _exit, so no destructors run in it; otherwise its copy of the
    // fixture would delete the temporary folder the parent still needs. Code 3 stands for a
    // reported failure.
    const Status written = BackupArchive::write(support(), plannerLayout(), ArchiveScope::whole, target);
    ::_exit(written.ok() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, and a crash must not pass for a reported failure.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(fileBytes(target), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"backup.zip", "support"}));
}

TEST_F(BackupArchiveTest, LinksAndSpecialFilesAreNeitherFollowedNorArchived) {
  writePlannerTree();
  writeTreeFile(path("outside"), "private.txt", "elsewhere");
  // One link points to a folder and the next to a single file, both outside the support folder;
  // following either would bring private.txt into the archive.
  ASSERT_TRUE(QFile::link(path("outside"), QDir(support()).filePath("linked")));
  ASSERT_TRUE(QFile::link(path("outside/private.txt"), QDir(support()).filePath("voice/l.txt")));
  // Opening a pipe for reading blocks until something writes to it, so an archive run that did not
  // skip this one could hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(support()).filePath("pipe")).constData(), 0600), 0);
  ASSERT_TRUE(BackupArchive::write(support(), plannerLayout(), ArchiveScope::whole, path("b.zip")).ok());
  const QStringList names = testing::archiveNames(path("b.zip"));
  for (const char* name : {"linked", "linked/", "linked/private.txt", "voice/l.txt", "pipe"})
    EXPECT_FALSE(names.contains(QString::fromLatin1(name))) << name;
}

}  // namespace
}  // namespace nolvex
