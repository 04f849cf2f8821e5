#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/BackupTrees.h"
#include "utils/backup/ZipReader.h"
#include "utils/backup/ZipWriter.h"

namespace nolvex {
namespace {

using testing::fileBytes;
using testing::writeTreeFile;

class ZipLayerTest : public ::testing::Test {
 protected:
  QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }
  QTemporaryDir dir_;
};

TEST_F(ZipLayerTest, EntriesKeepTheirNameTimeAndModeAndComeBackWhole) {
  const QByteArray text = QByteArray("planner ").repeated(500);
  const QString source = writeTreeFile(dir_.path(), "src/ünï.txt", text, 0640, 1'700'000'001);
  {
    auto writer = ZipWriter::create(path("out.zip"));
    ASSERT_TRUE(writer.ok()) << writer.error().toStdString();
    ASSERT_TRUE((*writer)->addFolder(QStringLiteral("héllo"), {1'700'000'003, 0750}).ok());
    ASSERT_TRUE((*writer)->addFile(source, QStringLiteral("héllo/ünï.txt")).ok());
    ASSERT_TRUE((*writer)->addFile(source, QStringLiteral("stamped"), ZipEntryStamp{1'600'000'005, 0600}).ok());
    ASSERT_TRUE((*writer)->close().ok());
  }
  auto reader = ZipReader::open(path("out.zip"));
  ASSERT_TRUE(reader.ok()) << reader.error().toStdString();
  const auto& entries = (*reader)->entries();
  ASSERT_EQ(entries.size(), 3u);

  EXPECT_EQ(entries[0].name, QStringLiteral("héllo/"));
  EXPECT_TRUE(entries[0].isFolder);
  EXPECT_EQ(entries[0].modified, 1'700'000'003);
  EXPECT_EQ(*entries[0].unixMode, static_cast<quint32>(S_IFDIR | 0750));

  EXPECT_EQ(entries[1].name, QStringLiteral("héllo/ünï.txt"));
  EXPECT_FALSE(entries[1].isFolder);
  EXPECT_FALSE(entries[1].isSymlink);
  EXPECT_EQ(entries[1].modified, 1'700'000'001);  // an odd second, beyond what DOS time keeps
  EXPECT_EQ(*entries[1].unixMode, static_cast<quint32>(S_IFREG | 0640));
  EXPECT_EQ(entries[1].size, static_cast<quint64>(text.size()));
  EXPECT_LT(entries[1].compressedSize, entries[1].size / 10);

  EXPECT_EQ(entries[2].modified, 1'600'000'005);
  EXPECT_EQ(*entries[2].unixMode & 07777, 0600u);

  ASSERT_TRUE((*reader)->extractTo(entries[1], path("back.txt")).ok());
  EXPECT_EQ(fileBytes(path("back.txt")), text);
  // Never over an existing file.
  EXPECT_FALSE((*reader)->extractTo(entries[1], path("back.txt")).ok());
  EXPECT_EQ(fileBytes(path("back.txt")), text);
}

TEST_F(ZipLayerTest, LinkEntriesAreToldApart) {
  testing::HandMadeZip(path("links.zip"))
      .link("to-etc", "/etc")
      .folder("plain/")
      .file("plain/a", "a")
      .write();
  auto reader = ZipReader::open(path("links.zip"));
  ASSERT_TRUE(reader.ok());
  const auto& entries = (*reader)->entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].isSymlink);
  EXPECT_FALSE(entries[0].isFolder);
  EXPECT_TRUE(entries[1].isFolder);
  EXPECT_FALSE(entries[2].isSymlink);
}

TEST_F(ZipLayerTest, AFailedCloseLeavesTheOldArchiveAsItWas) {
  const QString target = path("out.zip");
  testing::HandMadeZip(target).file("old", "old archive").write();
  const QByteArray before = fileBytes(target);
  const QString source = writeTreeFile(dir_.path(), "src/a.txt", "a");
  {
    auto writer = ZipWriter::create(target);
    ASSERT_TRUE(writer.ok());
    ASSERT_TRUE((*writer)->addFile(source, QStringLiteral("a.txt")).ok());
    // libzip reads the sources only now: one that went away fails the whole archive.
    ASSERT_TRUE(QFile::remove(source));
    EXPECT_FALSE((*writer)->close().ok());
  }
  EXPECT_EQ(fileBytes(target), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.zip"});
}

TEST_F(ZipLayerTest, ATruncatedArchiveDoesNotOpen) {
  const QString whole = writeTreeFile(dir_.path(), "src/big", QByteArray(200'000, 'x'));
  {
    auto writer = ZipWriter::create(path("whole.zip"));
    ASSERT_TRUE(writer.ok());
    ASSERT_TRUE((*writer)->addFile(whole, QStringLiteral("big")).ok());
    ASSERT_TRUE((*writer)->close().ok());
  }
  QByteArray bytes = fileBytes(path("whole.zip"));
  writeTreeFile(dir_.path(), "cut.zip", bytes.left(bytes.size() / 2));
  EXPECT_FALSE(ZipReader::open(path("cut.zip")).ok());
  writeTreeFile(dir_.path(), "text.zip", "just some text");
  EXPECT_FALSE(ZipReader::open(path("text.zip")).ok());
}

}  // namespace
}  // namespace nolvex
