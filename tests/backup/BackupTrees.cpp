/*
 * Builds the folder trees, SQLite databases and zip archives that the backup tests work on, and
 * reads trees, row ids, modes and entry names back for comparison. The functions that write report
 * trouble as gtest failures, while those that read mostly answer an empty value. HandMadeZip
 * gathers its entries in memory through chained calls, and the archive reaches the disk only when
 * write() runs.
 */
#include "backup/BackupTrees.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "data/AppDatabase.h"
#include "mcp/McpEndpointFile.h"
#include "mcp/McpKeyKeeper.h"
#include "state/account/SessionFile.h"
#include "utils/backup/ZipReader.h"

namespace nolvex::testing {

BackupLayout plannerLayout() {
  return BackupLayout{QString::fromLatin1(AppDatabase::kFileName),
                      {QString::fromLatin1(McpEndpointFile::kFileName),
                       QString::fromLatin1(McpKeyKeeper::kFileName),
                       QString::fromLatin1(SessionFile::kFileName)}};
}

QString writeTreeFile(const QString& root, const QString& relative, const QByteArray& bytes,
                      unsigned mode, qint64 modified) {
  const QString path = QDir(root).filePath(relative);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
  file.close();
  ::chmod(QFile::encodeName(path).constData(), mode);
  // Opened again because setFileTime needs an open file, and set last because writing the bytes
  // would stamp the current time. The mode is already in force here, so one without owner read and
  // write, such as 0400, makes this open fail for an ordinary user.
  EXPECT_TRUE(file.open(QIODevice::ReadWrite));
  file.setFileTime(QDateTime::fromSecsSinceEpoch(modified), QFileDevice::FileModificationTime);
  return path;
}

// Ids come from SQLite, which gives one more than the highest, so a new file gets 1..count. A
// second call on the same path adds to the table: 5 rows and then 2 leave ids 1 to 7.
void writeItemDatabase(const QString& path, int count) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  // The journal mode is set before BEGIN because SQLite can't switch to WAL inside a transaction.
  std::string sql =
      "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS item(id INTEGER PRIMARY KEY, v TEXT);"
      "BEGIN;";
  for (int i = 1; i <= count; ++i) sql += "INSERT INTO item(v) VALUES('row');";
  sql += "COMMIT;";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  // Closing the last connection folds the WAL into the main file and removes it, so the one file
  // then holds the rows and its bytes can be copied into an archive.
  sqlite3_close(db);
}

std::vector<qint64> itemIds(const QString& path) {
  std::vector<qint64> ids;
  sqlite3* db = nullptr;
  // Read-only, so a missing file fails to open instead of being created empty.
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id FROM item ORDER BY id", -1, &statement, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(statement, 0));
    }
    // The statement stays null when the table is missing, and finalizing null does nothing.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return ids;
}

std::map<QString, QByteArray> treeContents(const QString& root) {
  std::map<QString, QByteArray> contents;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    const QString relative = QDir(root).relativeFilePath(path);
    // Links are tested first because isDir() follows them: a link to a folder would otherwise be
    // recorded as a plain folder.
    if (info.isSymLink()) {
      contents[relative] = "link:" + QFile::encodeName(info.symLinkTarget());
    } else if (info.isDir()) {
      contents[relative] = QByteArray();
    } else {
      contents[relative] = fileBytes(path);
    }
  }
  return contents;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

// The mask keeps setuid, setgid and sticky beside the nine permission bits and drops the file
// type: 0104755 gives 04755. A path that can't be examined gives 0.
unsigned unixMode(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

QStringList archiveNames(const QString& archive) {
  QStringList names;
  auto reader = ZipReader::open(archive);
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value; the
  // check below does the early return.
  EXPECT_TRUE(reader.ok()) << reader.error().toStdString();
  if (!reader) return names;
  for (const auto& entry : (*reader)->entries()) names.append(entry.name);
  return names;
}

HandMadeZip& HandMadeZip::file(const QString& name, const QByteArray& bytes, unsigned mode) {
  entries_.push_back({name, bytes, mode, false});
  return *this;
}

HandMadeZip& HandMadeZip::folder(const QString& name, unsigned mode) {
  entries_.push_back({name, QByteArray(), mode, true});
  return *this;
}

HandMadeZip& HandMadeZip::link(const QString& name, const QByteArray& target) {
  // 0120777 carries the symbolic link type, and the target is stored as the entry's contents,
  // which is how Unix zips hold links.
  entries_.push_back({name, target, 0120777, false});
  return *this;
}

QString HandMadeZip::write() const {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path_).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(archive, nullptr);
  for (const Entry& entry : entries_) {
    const QByteArray name = entry.name.toUtf8();
    zip_int64_t index = -1;
    if (entry.isFolder) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_RAW);
    } else {
      // libzip reads the buffer at close, from the entries this object keeps.
      zip_source_t* source = zip_source_buffer(archive, entry.bytes.constData(),
                                               static_cast<zip_uint64_t>(entry.bytes.size()), 0);
      index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_RAW);
    }
    EXPECT_GE(index, 0) << entry.name.toStdString();
    // Unix modes sit in the upper 16 bits of the external attributes: 0100644 is 0x81A4 and
    // becomes 0x81A40000.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(entry.mode) << 16);
  }
  EXPECT_EQ(zip_close(archive), 0);
  return path_;
}

}  // namespace nolvex::testing
