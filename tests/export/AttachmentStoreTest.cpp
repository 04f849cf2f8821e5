/*
 * Checks that a copy put into the attachment store gets a predictable name, stays inside one
 * folder, and that the source path comes back when no copy can be made. Fixture tests write their
 * sources under a temporary root and call keepBlocking with a fixed time, so whole file names can
 * be compared. The last test goes through keep, which is given no time and answers through a
 * callback. No fixture code creates the store folder, so finding it, or not, tells what the store
 * itself did.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

#include "platform/AppFolders.h"
#include "state/attachments/AttachmentStore.h"
#include "support/EventLoopWait.h"

namespace nolvex {
namespace {

// Expected digit for digit in the copy's name. Because it is fixed, keeping the same source for
// the same owner again must collide.
constexpr qint64 kKeptAt = 1'700'000'000'123;

class AttachmentStoreTest : public ::testing::Test {
 protected:
  // Creates the folders in the name first, since opening a file for writing does not make them.
  // The file closes on return, so its bytes are on disk before the caller uses the path.
  QString writeSource(const QString& name, const QByteArray& bytes = "content") {
    const QString path = QDir(root_.path()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QString support() const { return QDir(root_.path()).filePath(QStringLiteral("support")); }
  QString store() const { return QDir(support()).filePath(QStringLiteral("attachments")); }

  // Removed with its content when the fixture ends. Each test gets a new fixture, so collision
  // counts start afresh.
  QTemporaryDir root_;
};

TEST_F(AttachmentStoreTest, NamesTellTheOwnerTheTimeAndCountCollisions) {
  const QString report = writeSource("x/report.pdf");
  // Only the first eight characters, k7f2w9x3, may show up in the name.
  const QString owner = QStringLiteral("k7f2w9x3-aaaa-4bbb-8ccc-123456789012");
  const QString first = AttachmentStore::keepBlocking(support(), report, owner, kKeptAt);
  EXPECT_EQ(first, QDir(store()).filePath("k7f2w9x3_report-1700000000123.pdf"));
  const QString second = AttachmentStore::keepBlocking(support(), report, owner, kKeptAt);
  EXPECT_EQ(QFileInfo(second).fileName(), "k7f2w9x3_report-1700000000123-1.pdf");
  EXPECT_EQ(QFileInfo(AttachmentStore::keepBlocking(support(), report, owner, kKeptAt)).fileName(),
            "k7f2w9x3_report-1700000000123-2.pdf");

  // The extension starts at the last dot, so archive.tar.gz splits into archive.tar and gz. No
  // owner means no prefix, but an empty owner still leaves the underscore. Other owners are cut to
  // eight characters with one underscore for each character that is not allowed: "a b/ü:9xyz"
  // gives a_b___9x.
  const struct {
    const char* source;
    std::optional<QString> owner;
    const char* expected;
  } cases[] = {
      {"archive.tar.gz", std::nullopt, "archive.tar-1700000000123.gz"},
      {"notes", QStringLiteral("abcde"), "abcde_notes-1700000000123"},
      {"plain.txt", QString(), "_plain-1700000000123.txt"},
      {"photo.png", QStringLiteral("a b/ü:9xyz"), "a_b___9x_photo-1700000000123.png"},
  };
  for (const auto& c : cases) {
    const QString kept =
        AttachmentStore::keepBlocking(support(), writeSource(c.source), c.owner, kKeptAt);
    EXPECT_EQ(QFileInfo(kept).fileName(), c.expected) << c.source;
    // canonicalFilePath is empty for a path that does not exist, so the store is resolved only
    // after the copy has created it.
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(store()).canonicalFilePath());
  }
}

TEST_F(AttachmentStoreTest, AnOwnerThatClimbsFoldersStaysInsideTheStore) {
  const QString kept = AttachmentStore::keepBlocking(support(), writeSource("report.pdf"),
                                                     QStringLiteral("../../x"), kKeptAt);
  // Dots and slashes both become underscores: the seven characters of ../../x turn into six
  // underscores and an x.
  EXPECT_EQ(QFileInfo(kept).fileName(), "______x_report-1700000000123.pdf");
  EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(store()).canonicalFilePath());
  EXPECT_TRUE(AttachmentStore::exists(kept));
}

TEST_F(AttachmentStoreTest, AMissingSourceAnswersItselfAndCreatesNothing) {
  const QString missing = QDir(root_.path()).filePath("gone.pdf");
  EXPECT_EQ(AttachmentStore::keepBlocking(support(), missing, QStringLiteral("owner"), kKeptAt),
            missing);
  // The source is checked before the store folder is made, so a failed call leaves no empty folder
  // behind.
  EXPECT_FALSE(QFileInfo::exists(store()));
}

TEST_F(AttachmentStoreTest, AFolderOrAPipeIsNoSourceAndNoFile) {
  const QString folder = QDir(root_.path()).filePath("folder");
  QDir().mkpath(folder);
  const QString pipe = QDir(root_.path()).filePath("pipe");
  // Opening a pipe for reading waits for a writer, and none comes here. The store has to turn it
  // down by its type before opening it, or this test would hang.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString target = writeSource("target.txt");
  const QString link = QDir(root_.path()).filePath("link.txt");
  ASSERT_TRUE(QFile::link(target, link));

  EXPECT_FALSE(AttachmentStore::exists(folder));
  EXPECT_FALSE(AttachmentStore::exists(pipe));
  EXPECT_FALSE(AttachmentStore::exists(QDir(root_.path()).filePath("nothing")));
  EXPECT_FALSE(AttachmentStore::exists(QString()));
  EXPECT_TRUE(AttachmentStore::exists(target));
  EXPECT_TRUE(AttachmentStore::exists(link));
  EXPECT_EQ(AttachmentStore::keepBlocking(support(), pipe, std::nullopt, kKeptAt), pipe);
  EXPECT_EQ(AttachmentStore::keepBlocking(support(), folder, std::nullopt, kKeptAt), folder);
}

TEST_F(AttachmentStoreTest, ACopyThatFailsPartWayLeavesNothingAndAnswersTheSource) {
  // A regular file by its type whose reads fail: the copy starts, then breaks off.
  const QString unreadable = QStringLiteral("/proc/self/mem");
  // Makes sure the type check lets this path through, so that the answer below comes from the
  // failed copy.
  ASSERT_TRUE(AttachmentStore::exists(unreadable));
  EXPECT_EQ(AttachmentStore::keepBlocking(support(), unreadable, std::nullopt, kKeptAt),
            unreadable);
  // Hidden and system entries are listed too, so a partial copy under a dotted name would also be
  // found.
  EXPECT_TRUE(QDir(store()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

// The rule looks at the path text alone, as these paths need not exist. A whole folder name must
// match, with either kind of slash, and a file name does not count.
TEST(AttachmentStoreRulesTest, ManagedMeansAFolderNamedAttachments) {
  EXPECT_TRUE(AttachmentStore::isManaged("/home/me/support/attachments/a_b-1.pdf"));
  EXPECT_TRUE(AttachmentStore::isManaged("C:\\data\\attachments\\x.txt"));
  EXPECT_FALSE(AttachmentStore::isManaged("/home/me/my-attachments/x.txt"));
  EXPECT_FALSE(AttachmentStore::isManaged("/home/me/attachments.txt"));
  EXPECT_FALSE(AttachmentStore::isManaged("/a/attachments-old/b"));
}

TEST_F(AttachmentStoreTest, KeepCopiesOnAWorkerAndAnswersOnTheCallersThread) {
  const RootedAppFolders folders(root_.path());
  const QString source = writeSource("report.pdf", QByteArray(1 << 20, 'x'));
  QObject context;
  // Filled by the callback through a reference, so it must outlive the wait below.
  std::optional<QString> kept;
  AttachmentStore::keep(folders, source, QStringLiteral("k7f2w9x3-aaaa"), &context,
                        [&kept](const QString& path) { kept = path; });
  // Pumping events lets the answer arrive on this thread. The assert also guards the dereferences
  // that follow.
  ASSERT_TRUE(testing::pumpUntil([&kept] { return kept.has_value(); }));
  EXPECT_TRUE(AttachmentStore::isManaged(*kept));
  EXPECT_TRUE(QFileInfo(*kept).fileName().startsWith("k7f2w9x3_report-"));
  EXPECT_EQ(QFileInfo(*kept).size(), 1 << 20);
  EXPECT_TRUE(QFileInfo::exists(source));
}

}  // namespace
}  // namespace nolvex
