#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "backup/BackupTrees.h"
#include "utils/backup/RestoreMoves.h"
#include "utils/backup/StagedRestore.h"

namespace nolvex {
namespace {

using testing::HandMadeZip;
using testing::plannerLayout;
using testing::treeContents;
using testing::writeTreeFile;

constexpr int kFiles = 300;

// Not a test of its own: a restore run in a process of its own, which the test below kills while
// it moves the files into place.
TEST(InterruptedRestoreHelper, DISABLED_RestoresUntilKilled) {
  const QString archive = qEnvironmentVariable("NOLVEX_RESTORE_ARCHIVE");
  const QString support = qEnvironmentVariable("NOLVEX_RESTORE_SUPPORT");
  ASSERT_FALSE(archive.isEmpty() || support.isEmpty());
  auto staged = StagedRestore::prepare(archive, support, plannerLayout());
  ASSERT_TRUE(staged.ok()) << staged.error().toStdString();
  std::printf("moving\n");
  std::fflush(stdout);
  ASSERT_TRUE((*staged)->commit().ok());
  std::printf("moved\n");
  std::fflush(stdout);
}

// The folder's own files and those of the archive, every one replacing an old one or new.
class InterruptedRestoreTest : public ::testing::Test {
 protected:
  QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

  void writeFolder(const QString& root, const QByteArray& kind, int files) {
    testing::writeItemDatabase(QDir(root).filePath("tarpin.sqlite"), kind == "old" ? 3 : 7);
    for (int i = 0; i < files; ++i) {
      writeTreeFile(root, QStringLiteral("attachments/%1/file%2.txt").arg(i % 7).arg(i),
                    kind + QByteArray::number(i), 0600);
    }
  }

  QTemporaryDir dir_;
};

TEST_F(InterruptedRestoreTest, AKillWhileFilesAreMovedIsFinishedAtTheNextStartWithNothingLeft) {
  // The archive holds everything anew and more; the folder holds an older set and a journal of
  // its database that the restore takes away.
  writeFolder(path("new"), "new", kFiles + 50);
  HandMadeZip made(path("restore.zip"));
  made.file("tarpin.sqlite", testing::fileBytes(path("new/tarpin.sqlite")));
  for (const auto& [relative, bytes] : treeContents(path("new"))) {
    if (relative != "tarpin.sqlite" && QFileInfo(path("new/" + relative)).isFile())
      made.file(relative, bytes, 0100600);
  }
  made.write();
  writeFolder(path("old"), "old", kFiles);
  writeTreeFile(path("old"), "tarpin.sqlite-wal", "the old database's journal", 0600);
  const auto oldTree = treeContents(path("old"));

  std::map<QString, QByteArray> newTree = oldTree;
  newTree.erase("tarpin.sqlite-wal");
  for (const auto& [relative, bytes] : treeContents(path("new"))) newTree[relative] = bytes;

  bool cutShort = false;
  for (int delayMs = 0; delayMs < 12; ++delayMs) {
    SCOPED_TRACE(delayMs);
    const QString parent = path(QStringLiteral("run%1").arg(delayMs));
    const QString support = QDir(parent).filePath("Nolvex Pro");
    QDir().mkpath(parent);
    ASSERT_EQ(QProcess::execute("cp", {"-a", path("old"), support}), 0);

    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NOLVEX_RESTORE_ARCHIVE", path("restore.zip"));
    environment.insert("NOLVEX_RESTORE_SUPPORT", support);
    helper.setProcessEnvironment(environment);
    helper.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests",
                  "--gtest_filter=InterruptedRestoreHelper.DISABLED_RestoresUntilKilled"});
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains("moving\n") && helper.state() != QProcess::NotRunning &&
           waited.elapsed() < 60'000) {
      helper.waitForReadyRead(100);
      said += helper.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("moving\n")) << said.toStdString();
    if (delayMs > 0) QThread::msleep(static_cast<unsigned long>(delayMs));
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished(30'000));
    said += helper.readAllStandardOutput();
    cutShort = cutShort || !said.contains("moved\n");

    // The next start finds what the killed run left.
    recoverInterruptedRestores(support);
    const auto tree = treeContents(support);
    EXPECT_TRUE(tree == oldTree || tree == newTree)
        << "a folder part old, part new: " << tree.size() << " entries";
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Nolvex Pro"});
    EXPECT_EQ(testing::itemIds(QDir(support).filePath("tarpin.sqlite")).size(),
              tree == newTree ? 7u : 3u);
  }
  // At least one kill came before the run had ended.
  EXPECT_TRUE(cutShort);
}

TEST_F(InterruptedRestoreTest, LeftoversWithoutMovesGoAndAJournalThatDoesNotReadStays) {
  writeFolder(path("run/Nolvex Pro"), "old", 3);
  const auto before = treeContents(path("run/Nolvex Pro"));
  // An unpacking that was killed, and a journal nobody can read.
  writeTreeFile(path("run"), ".Nolvex Pro-restore-a1b2c3/content/attachments/x.txt", "half");
  writeTreeFile(path("run"), ".Nolvex Pro-restore-d4e5f6/journal.json", "{\"items\": [");
  writeTreeFile(path("run"), ".Nolvex Pro-restore-d4e5f6/previous/0", "set aside");
  // Another folder's and a name that only looks alike are not this folder's.
  writeTreeFile(path("run"), ".Other-restore-a1b2c3/content/keep.txt", "theirs");
  writeTreeFile(path("run"), "Nolvex Pro-restore-a1b2c3/keep.txt", "not hidden");

  const QStringList said = recoverInterruptedRestores(path("run/Nolvex Pro"));
  EXPECT_EQ(said.size(), 2);
  QStringList left =
      QDir(path("run")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  left.sort();
  EXPECT_EQ(left, (QStringList{".Nolvex Pro-restore-d4e5f6", ".Other-restore-a1b2c3", "Nolvex Pro",
                               "Nolvex Pro-restore-a1b2c3"}));
  EXPECT_EQ(treeContents(path("run/Nolvex Pro")), before);
}

}  // namespace
}  // namespace nolvex
