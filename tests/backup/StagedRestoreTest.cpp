/*
 * Exercises a restore in its two steps: prepare() checks an archive and stages it, and commit()
 * puts the staged files into the live support folder. The fixture builds that live folder in a
 * temporary directory, and each test makes its own archives beside it. Tests of refusal, rollback
 * and cancelling take a snapshot of the tree first and expect it back unchanged, so the snapshot
 * has to come after the archives and extra files are written. The last test checks the reading of
 * entry names by itself, without the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "backup/BackupTrees.h"
#include "core/Clock.h"
#include "data/AppDatabase.h"
#include "platform/AppFolders.h"
#include "utils/backup/StagedRestore.h"

namespace nolvex {
namespace {

using testing::fileBytes;
using testing::HandMadeZip;
using testing::plannerLayout;
using testing::treeContents;
using testing::writeTreeFile;

// The live folder starts with a five-row database and the archives carry a two-row one, so the row
// count tells which of them is in place.
class StagedRestoreTest : public ::testing::Test {
 protected:
  StagedRestoreTest()
      : folders_(std::make_shared<RootedAppFolders>(dir_.path())),
        support_(*folders_->applicationSupport()) {
    testing::writeItemDatabase(QDir(support_).filePath("tarpin.sqlite"), 5);
    // Laid down after the database is closed, since SQLite clears away its own journal on the last
    // close and would take an earlier one with it.
    writeTreeFile(support_, "tarpin.sqlite-wal", "stale journal of the old database");
    writeTreeFile(support_, "keep.txt", "not in the archive");
    writeTreeFile(support_, "voice/old.m4a", "old voice");
    writeTreeFile(path("outside"), "private.txt", "outside the folder");
    // A path such as linkeddir/private.txt leads through this link to outside/private.txt, so a
    // restore that followed it would write beyond the support folder.
    QFile::link(path("outside"), QDir(support_).filePath("linkeddir"));
    // The bytes of a sound database with two rows, as an archive holds it.
    testing::writeItemDatabase(path("source/tarpin.sqlite"), 2);
    database_ = fileBytes(path("source/tarpin.sqlite"));
    QDir(path("source")).removeRecursively();
  }
  QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }
  QString archive(const QString& name) const { return QDir(path("archives")).filePath(name); }
  // The folder has to exist before a test calls write(), because libzip doesn't create parent
  // folders.
  void SetUp() override { QDir().mkpath(path("archives")); }
  // The archive staged for the support folder, or none (with the reason as a failure).
  std::unique_ptr<StagedRestore> stage(const QString& made) {
    auto prepared = StagedRestore::prepare(made, support_, plannerLayout());
    EXPECT_TRUE(prepared.ok()) << prepared.error().toStdString();
    // A null result stands for a refused archive, so callers test the pointer with ASSERT_TRUE
    // before they use it.
    return prepared.ok() ? std::move(prepared).value() : nullptr;
  }

  // The order of declaration matters: folders_ is rooted in dir_ and support_ is asked of
  // folders_, so each is built from the one before. Being first, dir_ is also destroyed last,
  // which removes the whole tree.
  QTemporaryDir dir_;
  std::shared_ptr<RootedAppFolders> folders_;
  QString support_;
  QByteArray database_;
};

TEST_F(StagedRestoreTest, UnsafeEntriesAreSkippedAndTheRestIsRestored) {
  // Harmless and harmful names share one archive, to show that a bad entry is left out without the
  // rest being refused. Backslashes count as separators: dir\inner.txt comes out as dir/inner.txt,
  // and for the same reason a\..\..\x climbs out of the folder.
  const QString made = HandMadeZip(archive("hostile.zip"))
                           .file("tarpin.sqlite", database_)
                           .file("ok/fine.txt", "fine")
                           .file("dir\\inner.txt", "inner")
                           .file("../evil", "evil")
                           .file("/abs/x", "evil")
                           .file("a/../../x", "evil")
                           .file("C:\\x", "evil")
                           .file("a\\..\\..\\x", "evil")
                           .link("escape", "/etc")
                           .link("voice/old.m4a", "/etc/passwd")
                           .file("linkeddir/private.txt", "overwritten through a link")
                           .file("linkeddir/new.txt", "written through a link")
                           .file("tarpin.sqlite-wal", "a journal from elsewhere")
                           .file("mode/setuid", "s", 0104755)
                           .file("mode/unreadable", "u", 0100044)
                           .folder("mode/folder/", 041777)
                           .write();
  std::unique_ptr<StagedRestore> staged = stage(made);
  ASSERT_TRUE(staged);
  QStringList skipped = staged->skipped();
  // Sorted so that the comparison doesn't depend on the order in which entries were skipped.
  skipped.sort();
  // Names are reported as the archive spells them, backslashes included, and not in the cleaned
  // form used for paths.
  EXPECT_EQ(skipped, (QStringList{"../evil", "/abs/x", "C:\\x", "a/../../x", "a\\..\\..\\x",
                                  "escape", "linkeddir/new.txt", "linkeddir/private.txt",
                                  "tarpin.sqlite-wal", "voice/old.m4a"}));
  // Staging touched nothing live.
  EXPECT_EQ(fileBytes(QDir(support_).filePath("tarpin.sqlite-wal")),
            "stale journal of the old database");
  ASSERT_TRUE(staged->commit().ok());

  EXPECT_EQ(fileBytes(QDir(support_).filePath("ok/fine.txt")), "fine");
  EXPECT_EQ(fileBytes(QDir(support_).filePath("dir/inner.txt")), "inner");
  // Compared byte for byte before AppDatabase opens the file further down, since opening it may
  // change those bytes.
  EXPECT_EQ(fileBytes(QDir(support_).filePath("tarpin.sqlite")), database_);
  EXPECT_EQ(fileBytes(QDir(support_).filePath("keep.txt")), "not in the archive");
  // The archive's entry of this name was a link, so skipping it leaves the live file as it was.
  EXPECT_EQ(fileBytes(QDir(support_).filePath("voice/old.m4a")), "old voice");
  // The old journal has to go with the old database, because SQLite would take it for the journal
  // of the new file beside it.
  EXPECT_FALSE(QFileInfo::exists(QDir(support_).filePath("tarpin.sqlite-wal")));
  EXPECT_EQ(treeContents(path("outside")),
            (std::map<QString, QByteArray>{{"private.txt", "outside the folder"}}));
  // Modes in the archive don't carry over: 0104755 loses setuid and the execute bits, and 0100044,
  // which its owner couldn't read, gains owner access. Both end as 0600, and the sticky 041777
  // folder ends as 0700.
  EXPECT_EQ(testing::unixMode(QDir(support_).filePath("mode/setuid")), 0600u);
  EXPECT_EQ(testing::unixMode(QDir(support_).filePath("mode/unreadable")), 0600u);
  EXPECT_EQ(testing::unixMode(QDir(support_).filePath("mode/folder")), 0700u);
  // These are the places where a loosely handled name would land: "abs" if the leading slash of
  // /abs/x were merely dropped, "C:" if the drive were taken for a folder, "x" if the climbing
  // parts were ignored. Each is looked for under the temporary root and in the support folder.
  for (const char* escaped : {"evil", "x", "abs", "archives/evil", "C:"}) {
    EXPECT_FALSE(QFileInfo::exists(path(escaped))) << escaped;
    EXPECT_FALSE(QFileInfo::exists(QDir(support_).filePath(escaped))) << escaped;
  }
  staged.reset();
  // The staging folder beside the support folder is gone with the restore.
  EXPECT_EQ(QDir(QFileInfo(support_).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(support_).fileName()});

  // Opening through the application's own class shows that it accepts the restored file, and two
  // rows instead of five show that the archive's data is what it opened.
  AppDatabase database(folders_, std::make_shared<FixedClock>(QDateTime::currentDateTime()));
  ASSERT_TRUE(database.open().ok());
  EXPECT_EQ(testing::itemIds(QDir(support_).filePath("tarpin.sqlite")).size(), 2u);
}

TEST_F(StagedRestoreTest, ArchivesThatAreNoBackupAreRefusedAndNothingChanges) {
  HandMadeZip(archive("whole.zip")).file("tarpin.sqlite", database_).file("big", QByteArray(300'000, 'z')).write();
  const QByteArray whole = fileBytes(archive("whole.zip"));
  // A zip keeps its index at the end of the file, closed by a record of at least 22 bytes, so
  // cutting 200 bytes removes that record.
  writeTreeFile(path("archives"), "truncated.zip", whole.left(whole.size() - 200));
  HandMadeZip(archive("nodatabase.zip")).file("attachments/a.png", "png").write();
  // The database counts only at the top of the archive; the same sound bytes one folder down don't
  // make a backup.
  HandMadeZip(archive("nested.zip")).file("inner/tarpin.sqlite", database_).write();
  HandMadeZip(archive("text.zip")).file("tarpin.sqlite", "I am a text file, not a database").write();
  // SQLite itself opens a zero-length file as a new, empty database, so a successful open alone
  // wouldn't turn this one away.
  HandMadeZip(archive("empty.zip")).file("tarpin.sqlite", "").file("a", "a").write();
  HandMadeZip(archive("folder.zip")).folder("tarpin.sqlite/").file("tarpin.sqlite/a", "a").write();
  // The first 100 bytes stay intact, so the file still begins like a SQLite database. The damage
  // shows only when the first page is read, where 0xff is no valid page type.
  QByteArray broken = database_;
  // The first page's b-tree header, right after the 100-byte file header.
  broken.replace(100, 8, QByteArray(8, '\xff'));
  HandMadeZip(archive("corrupt.zip")).file("tarpin.sqlite", broken).write();
  writeTreeFile(path("archives"), "notazip.zip", "plain text");

  // Covers the whole temporary directory, not just the support folder, so staging left beside that
  // folder would show up too.
  const auto before = treeContents(dir_.path());
  // No archive named missing.zip is made above, so that name covers a path with no file behind it.
  for (const char* name : {"truncated.zip", "nodatabase.zip", "nested.zip", "text.zip",
                           "empty.zip", "folder.zip", "corrupt.zip", "notazip.zip", "missing.zip"}) {
    auto staged = StagedRestore::prepare(archive(name), support_, plannerLayout());
    EXPECT_FALSE(staged.ok()) << name;
    if (!staged.ok()) {
      // Only the common ending is compared here, which leaves room for reasons that differ; the
      // full wording is checked below for text.zip.
      EXPECT_TRUE(staged.error().endsWith("nothing was changed.")) << name;
    }
  }
  EXPECT_EQ(treeContents(dir_.path()), before);
  EXPECT_EQ(StagedRestore::prepare(archive("text.zip"), support_, plannerLayout()).error(),
            StagedRestore::notABackupMessage());
  EXPECT_EQ(StagedRestore::notABackupMessage(),
            QStringLiteral("That file isn't a Nolvex backup — nothing was changed."));
}

TEST_F(StagedRestoreTest, AnArchiveLargerThanTheFreeSpaceIsRefusedBeforeStaging) {
  // 100,000 equal bytes deflate to very little, so the archive itself is far smaller than the
  // 50,000 bytes offered below. The refusal therefore shows that unpacked sizes are what counts.
  HandMadeZip(archive("b.zip")).file("tarpin.sqlite", database_).file("big", QByteArray(100'000, 'z')).write();
  const auto before = treeContents(dir_.path());
  const auto refused = StagedRestore::prepare(archive("b.zip"), support_, plannerLayout(), 50'000);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(),
            QStringLiteral("There isn't enough free space to restore this backup — nothing was changed."));
  EXPECT_EQ(treeContents(dir_.path()), before);
  // The same archive passes with 10,000,000 bytes, so space was the only reason for the refusal.
  // The staged result is dropped at once without a commit.
  EXPECT_TRUE(StagedRestore::prepare(archive("b.zip"), support_, plannerLayout(), 10'000'000).ok());
}

TEST_F(StagedRestoreTest, AMoveThatFailsPartWayPutsEverythingBack) {
  // The name is a file here and a folder in the archive's blocker/inside.txt, which can't be put
  // in place while the file stands.
  writeTreeFile(support_, "blocker", "a file where the archive has a folder");
  // Beside the entry that fails, keep.txt replaces a live file and new/added.txt has no live
  // counterpart, so undoing may mean both bringing old files back and taking new ones away.
  HandMadeZip(archive("b.zip"))
      .file("tarpin.sqlite", database_)
      .file("keep.txt", "replaced")
      .file("new/added.txt", "added")
      .file("blocker/inside.txt", "cannot go under a file")
      .write();
  const auto before = treeContents(support_);
  auto staged = StagedRestore::prepare(archive("b.zip"), support_, plannerLayout());
  // Preparing succeeds because the clash with the live folder shows up only when commit() moves
  // files.
  ASSERT_TRUE(staged.ok()) << staged.error().toStdString();
  const Status committed = (*staged)->commit();
  ASSERT_FALSE(committed.ok());
  EXPECT_EQ(committed.error(),
            QStringLiteral("The backup couldn't be put in place — nothing was changed."));
  // Equality here means that keep.txt has its old text, the folder "new" is absent and the old
  // database's journal is back, which a successful commit would have removed.
  EXPECT_EQ(treeContents(support_), before);
}

// A shared archive could sign the planner into someone else's account, point agents elsewhere or
// leave files others can run or change: this machine's files stay, and all come out owner-only.
TEST_F(StagedRestoreTest, ThisMachinesFilesStayAndEveryRestoredFileIsOwnerOnly) {
  writeTreeFile(support_, "nolvex_session.json", "my session", 0600);
  writeTreeFile(support_, "mcp_endpoint.json", "my endpoint", 0600);
  writeTreeFile(support_, "nolvex.lock", "", 0600);
  // The folder entry a/ comes after the files inside it, so its mode is met when those files are
  // already listed, and the folder must still end up as 0700.
  const QString made = HandMadeZip(archive("shared.zip"))
                           .file("tarpin.sqlite", database_)
                           .file("nolvex_session.json", "someone else's session", 0100644)
                           .file("mcp_endpoint.json", "an endpoint elsewhere", 0100644)
                           .file("nolvex.lock", "a lock from elsewhere", 0100644)
                           .file("voice/new.m4a", "a setuid file", 0104777)
                           .file("a/shared.txt", "group and world", 0100666)
                           .file("a/script.sh", "setgid", 0102775)
                           .folder("sticky/", 041777)
                           .folder("a/", 042775)
                           .write();
  std::unique_ptr<StagedRestore> staged = stage(made);
  ASSERT_TRUE(staged);
  QStringList skipped = staged->skipped();
  skipped.sort();
  // The live files that belong to this machine are named among the skipped entries, so a caller
  // can tell that the archive's copies were not used.
  EXPECT_EQ(skipped, (QStringList{"mcp_endpoint.json", "nolvex.lock", "nolvex_session.json"}));
  ASSERT_TRUE(staged->commit().ok());

  EXPECT_EQ(fileBytes(QDir(support_).filePath("nolvex_session.json")), "my session");
  EXPECT_EQ(fileBytes(QDir(support_).filePath("mcp_endpoint.json")), "my endpoint");
  EXPECT_EQ(fileBytes(QDir(support_).filePath("nolvex.lock")), "");
  struct Case {
    const char* path;
    unsigned mode;
  };
  // Files end as 0600 and folders as 0700 whatever the archive says: 0104777, 0100666 and 0102775
  // come out alike, without setuid, setgid or execute bits.
  for (const Case& c :
       {Case{"tarpin.sqlite", 0600}, Case{"voice/new.m4a", 0600}, Case{"a/shared.txt", 0600},
        Case{"a/script.sh", 0600}, Case{"sticky", 0700}, Case{"a", 0700}}) {
    EXPECT_EQ(testing::unixMode(QDir(support_).filePath(c.path)), c.mode) << c.path;
  }
}

TEST_F(StagedRestoreTest, AnArchiveOverTheLimitsIsRefusedBeforeAnythingIsWritten) {
  HandMadeZip crowded(archive("crowded.zip"));
  crowded.file("tarpin.sqlite", database_);
  // With the database already added, kMaxEntries folders make kMaxEntries + 1 entries, one over
  // the limit. Folders carry no data, which keeps so large an archive cheap to build.
  for (qint64 i = 0; i < StagedRestore::kMaxEntries; ++i)
    crowded.folder(QStringLiteral("f%1/").arg(i));
  crowded.write();
  // Claims one byte over the limit without holding that much data, so the refusal has to come from
  // the sizes the archive states.
  testing::writeClaimingZip(archive("huge.zip"), "tarpin.sqlite",
                            StagedRestore::kMaxUnpackedBytes + 1);
  const auto before = treeContents(dir_.path());
  struct Case {
    const char* archive;
    QString message;
  };
  for (const Case& c :
       {Case{"crowded.zip",
             QStringLiteral("That backup holds more than 200,000 files — nothing was changed.")},
        Case{"huge.zip",
             QStringLiteral("That backup unpacks to more than 32 GB — nothing was changed.")}}) {
    // Offers 2^62 bytes of free space, far above 32 GB, so that the space check can't refuse first
    // and hide the limit under test.
    const auto refused =
        StagedRestore::prepare(archive(c.archive), support_, plannerLayout(), quint64(1) << 62);
    ASSERT_FALSE(refused.ok()) << c.archive;
    EXPECT_EQ(refused.error(), c.message);
  }
  EXPECT_EQ(treeContents(dir_.path()), before);
}

TEST_F(StagedRestoreTest, AnUnpackingCancelledPartWayLeavesNothingBehind) {
  HandMadeZip(archive("b.zip"))
      .file("tarpin.sqlite", database_)
      .file("attachments/a.bin", QByteArray(3 << 20, 'a'))
      .file("attachments/b.bin", QByteArray(3 << 20, 'b'))
      .write();
  const auto before = treeContents(dir_.path());
  RestoreWatch watch;
  // The flag is shared, so setting it through this watch is seen by whoever holds a copy of the
  // pointer.
  watch.cancelled = std::make_shared<std::atomic_bool>(false);
  std::vector<quint64> reports;
  // The callback both records progress and triggers the cancelling: the first report above
  // 1,048,576 bytes, a third of one attachment, sets the flag.
  watch.progress = [&](quint64 unpacked, quint64 total) {
    reports.push_back(unpacked);
    EXPECT_LE(unpacked, total);
    // Cancelled while the first large file is under way.
    if (unpacked > (1u << 20)) *watch.cancelled = true;
  };
  const auto cancelled =
      StagedRestore::prepare(archive("b.zip"), support_, plannerLayout(), std::nullopt, watch);
  ASSERT_FALSE(cancelled.ok());
  EXPECT_EQ(cancelled.error(), QStringLiteral("The restore was cancelled — nothing was changed."));
  // Checked first because back() on an empty vector is undefined.
  ASSERT_FALSE(reports.empty());
  // 6 << 20 is 6,291,456 bytes, the size of the two attachments together, so a last report below
  // it shows that unpacking stopped before the end.
  EXPECT_LT(reports.back(), quint64(6 << 20));
  EXPECT_EQ(treeContents(dir_.path()), before);
}

TEST(SafeRestorePathTest, NamesAreReadAsRelativePathsOrRefused) {
  // Empty and "." parts are dropped, so ./a//b/ becomes a/b, while ./ has nothing left and is
  // refused. A ".." is refused even where it would stay inside: a/../b could only mean b. Drive
  // letters are refused with or without a separator, as in C:\x and c:x.
  const struct {
    const char* name;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"a/b.txt", "a/b.txt"},       {"a\\b.txt", "a/b.txt"},   {"./a//b/", "a/b"},
      {"../evil", nullptr},         {"/abs/x", nullptr},       {"a/../../x", nullptr},
      {"a/../b", nullptr},          {"C:\\x", nullptr},        {"c:x", nullptr},
      {"a\\..\\..\\x", nullptr},    {"\\\\server\\x", nullptr}, {"", nullptr},
      {"./", nullptr},              {"..", nullptr},           {"ü/ñ.txt", "ü/ñ.txt"},
  };
  for (const auto& c : cases) {
    const std::optional<QString> safe = safeRestorePath(QString::fromUtf8(c.name));
    if (c.expected) {
      EXPECT_EQ(safe.value_or("<refused>"), QString::fromUtf8(c.expected)) << c.name;
    } else {
      EXPECT_FALSE(safe.has_value()) << c.name;
    }
  }
}

}  // namespace
}  // namespace nolvex
