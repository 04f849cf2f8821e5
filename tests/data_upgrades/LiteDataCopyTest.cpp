/*
 * Checks how Lite data reaches the Pro edition at three levels: the folder name derived from a
 * path, the copy between two given folders, and the start-up call that finds the folders itself
 * and reports failures on stderr. The fixture keeps both folders side by side below a temporary
 * directory, and tree() turns a folder into a map so that one assertion compares everything in it.
 * The outcome hangs on tarpin.sqlite: without it on the Lite side, or with it already on the Pro
 * side, nothing is copied.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "data/LiteDataCopy.h"
#include "platform/AppFolders.h"

namespace nolvex::testing {
namespace {

// Only the last folder of the path counts, and a slash at its end changes nothing. "Nolvex Pro"
// must be the whole name, so "Nolvex Pro Beta" comes back as it is, while lower-case "nolvexpro"
// is replaced wherever it stands, twice in "nolvexpro-nolvexpro".
TEST(LiteFolderNameTest, PairsEachSupportFolderWithItsLiteSibling) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"/home/u/.local/share/Nolvex Pro", "Nolvex Lite"},
      {"/home/u/.local/share/Nolvex Pro/", "Nolvex Lite"},
      {"/Library/com.nolvexpro.app", "com.nolvexlite.app"},
      {"/data/nolvexpro-nolvexpro", "nolvexlite-nolvexlite"},
      {"/data/NolvexPro", "NolvexPro"},
      {"/data/Nolvex Pro Beta", "Nolvex Pro Beta"},
      {"/data/planner", "planner"},
  };
  for (const auto& [support, lite] : cases) {
    EXPECT_EQ(liteFolderName(support), lite) << support.toStdString();
  }
}

class LiteDataCopyTest : public ::testing::Test {
 protected:
  QString lite() const { return dir_.path() + QStringLiteral("/support/Nolvex Lite"); }
  QString pro() const { return dir_.path() + QStringLiteral("/support/Nolvex Pro"); }

  // A fatal assertion needs a void function and ends this helper alone: the calling test goes on
  // with the failure recorded.
  static void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Every entry below the folder: relative path to contents ("<dir>" and "<link>" for those).
  static std::map<QString, QByteArray> tree(const QString& folder) {
    std::map<QString, QByteArray> entries;
    // Hidden takes in names that begin with a dot; without it, a lost .hidden file would not show
    // in a comparison.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo info(it.next());
      const QString relative = QDir(folder).relativeFilePath(info.filePath());
      // Links are sorted out first because isDir() and reading both follow a link to its target,
      // which would make latest.m4a look like a copy of the voice note.
      if (info.isSymLink()) {
        entries[relative] = "<link>";
      } else if (info.isDir()) {
        entries[relative] = "<dir>";
      } else {
        QFile file(info.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        entries[relative] = file.readAll();
      }
    }
    return entries;
  }
  void writeLiteTree() {
    write(lite() + QStringLiteral("/tarpin.sqlite"), "database");
    write(lite() + QStringLiteral("/tarpin.sqlite-wal"), "journal");
    write(lite() + QStringLiteral("/voice/note.m4a"), "lite voice");
    write(lite() + QStringLiteral("/themes/dusk/pack.json"), "{}");
    write(lite() + QStringLiteral("/.hidden"), "dot");
    QDir().mkpath(lite() + QStringLiteral("/stickers"));
    ASSERT_TRUE(QFile::link(lite() + QStringLiteral("/voice/note.m4a"),
                            lite() + QStringLiteral("/latest.m4a")));
  }

  QTemporaryDir dir_;
};

TEST_F(LiteDataCopyTest, NothingIsCopiedWithoutALiteDatabaseOrWhenThisEditionHasOne) {
  EXPECT_FALSE(moveLiteData(lite(), pro()).value());
  EXPECT_FALSE(QFileInfo::exists(pro()));

  write(lite() + QStringLiteral("/voice/note.m4a"), "lite voice");
  EXPECT_FALSE(moveLiteData(lite(), pro()).value());
  EXPECT_FALSE(QFileInfo::exists(pro()));

  write(lite() + QStringLiteral("/tarpin.sqlite"), "lite database");
  write(pro() + QStringLiteral("/tarpin.sqlite"), "own database");
  EXPECT_FALSE(moveLiteData(lite(), pro()).value());
  EXPECT_FALSE(QFileInfo::exists(pro() + QStringLiteral("/voice")));
  // Source and target can coincide when liteFolderName() returns a name unchanged, and the answer
  // must still be false.
  EXPECT_FALSE(moveLiteData(lite(), lite()).value());
}

TEST_F(LiteDataCopyTest, CopiesTheWholeTreeKeepingExistingFilesAndSkippingLinks) {
  writeLiteTree();
  write(pro() + QStringLiteral("/voice/note.m4a"), "own voice");
  const auto before = tree(lite());

  const auto copied = moveLiteData(lite(), pro());
  ASSERT_TRUE(copied.ok()) << copied.error().toStdString();
  EXPECT_TRUE(copied.value());
  EXPECT_EQ(tree(lite()), before);
  // Against the Lite tree, latest.m4a is absent because links are skipped, and voice/note.m4a
  // keeps the text it had before the copy. The empty stickers folder still arrives.
  const std::map<QString, QByteArray> expected = {
      {".hidden", "dot"},
      {"stickers", "<dir>"},
      {"tarpin.sqlite", "database"},
      {"tarpin.sqlite-wal", "journal"},
      {"themes", "<dir>"},
      {"themes/dusk", "<dir>"},
      {"themes/dusk/pack.json", "{}"},
      {"voice", "<dir>"},
      {"voice/note.m4a", "own voice"},
  };
  EXPECT_EQ(tree(pro()), expected);
}

TEST_F(LiteDataCopyTest, ACopyCutShortIsTakenUpAgainAtTheNextStart) {
  writeLiteTree();
  // A file standing where a folder must go stops the copy before the database arrives.
  write(pro() + QStringLiteral("/themes"), "in the way");
  RootedAppFolders folders(dir_.path());
  ::testing::internal::CaptureStderr();
  migrateFromLite(folders);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // rfind with position 0 tests for a prefix, leaving open the reason printed after it.
  EXPECT_EQ(printed.rfind("Nolvex Pro: could not bring Lite data across: ", 0), 0u) << printed;
  // The absent database is what lets the next call try again, since one in the Pro folder would
  // make it copy nothing.
  EXPECT_FALSE(QFileInfo::exists(pro() + QStringLiteral("/tarpin.sqlite")));

  QFile::remove(pro() + QStringLiteral("/themes"));
  // A partial file left by a copy that was killed is replaced, not taken as the database.
  write(pro() + QStringLiteral("/tarpin.sqlite.lite-part"), "data");
  ::testing::internal::CaptureStderr();
  migrateFromLite(folders);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const auto copied = tree(pro());
  EXPECT_EQ(copied.at("tarpin.sqlite"), "database");
  EXPECT_EQ(copied.at("themes/dusk/pack.json"), "{}");
  EXPECT_EQ(copied.count("tarpin.sqlite.lite-part"), 0u);
}

// Fails each folder lookup with the same error, so the exact line on stderr can be foretold.
class FailingFolders final : public AppFolders {
 public:
  Result<QString> applicationSupport() const override {
    return Result<QString>::failure(QStringLiteral("no home"));
  }
  Result<QString> documents() const override { return applicationSupport(); }
  Result<QString> temporary() const override { return applicationSupport(); }
};

TEST_F(LiteDataCopyTest, AMissingSupportFolderIsPrintedAndStartUpGoesOn) {
  ::testing::internal::CaptureStderr();
  migrateFromLite(FailingFolders());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Nolvex Pro: could not bring Lite data across: no home\n");

  ::testing::internal::CaptureStderr();
  // Here the support folder is found but there is no Lite data, an ordinary start that prints
  // nothing.
  migrateFromLite(RootedAppFolders(dir_.path()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace nolvex::testing
