#include "utils/backup/StagedRestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Diagnostics.h"
#include "utils/backup/DatabaseSnapshot.h"
#include "utils/backup/FolderSync.h"
#include "utils/backup/ZipReader.h"

namespace nolvex {

struct StagedRestore::Step {
  enum class Kind { createdFolder, setAside, placed } kind;
  QString from;  // setAside: the live path; placed: the staged path
  QString to;    // setAside: where it went; placed: the live path; createdFolder: the folder
};

namespace {

const QString kStagedContent = QStringLiteral("content");
const QString kStagedPrevious = QStringLiteral("previous");

QString damagedBackupMessage() {
  return QStringLiteral("The backup file is damaged — nothing was changed.");
}

QString unpackFailedMessage() {
  return QStringLiteral("The backup couldn't be unpacked — nothing was changed.");
}

QString notPlacedMessage() {
  return QStringLiteral("The backup couldn't be put in place — nothing was changed.");
}

QString restoreSystemError(const QString& path) {
  return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool isLinkAt(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Some folder on the way to relativePath below root (the path itself too when it names a folder)
// is a link, through which writing would land elsewhere.
bool restoreGoesThroughLink(const QString& root, const QString& relativePath, bool includeLast) {
  const QStringList parts = relativePath.split(u'/');
  QString path = root;
  const qsizetype checked = includeLast ? parts.size() : parts.size() - 1;
  for (qsizetype i = 0; i < checked; ++i) {
    path += u'/' + parts[i];
    if (isLinkAt(path)) return true;
  }
  return false;
}

quint32 restoredMode(const ZipEntryInfo& entry) {
  const quint32 owner = entry.isFolder ? 0700 : 0600;
  if (!entry.unixMode) return owner;
  return (*entry.unixMode & 0777) | owner;
}

bool renamePath(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void stampRestoredPath(const QString& path, quint32 mode, qint64 modified) {
  ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
  const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(modified), 0}};
  ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

QString StagedRestore::notABackupMessage() {
  return QStringLiteral("That file isn't a Nolvex backup — nothing was changed.");
}

std::optional<QString> safeRestorePath(const QString& entryName) {
  static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
  QString name = entryName;
  name.replace(u'\\', u'/');
  if (name.startsWith(u'/') || driveLetter.match(name).hasMatch()) return std::nullopt;
  QStringList kept;
  for (const QString& part : name.split(u'/')) {
    if (part.isEmpty() || part == QStringLiteral(".")) continue;
    if (part == QStringLiteral("..") || part.contains(QChar(0))) return std::nullopt;
    kept.append(part);
  }
  if (kept.isEmpty()) return std::nullopt;
  return kept.join(u'/');
}

StagedRestore::StagedRestore(QString supportFolder, QString stagingFolder, BackupLayout layout)
    : supportFolder_(std::move(supportFolder)),
      stagingFolder_(std::move(stagingFolder)),
      layout_(std::move(layout)) {}

StagedRestore::~StagedRestore() { QDir(stagingFolder_).removeRecursively(); }

Result<std::unique_ptr<StagedRestore>> StagedRestore::prepare(const QString& archivePath,
                                                              const QString& supportFolder,
                                                              const BackupLayout& layout,
                                                              std::optional<quint64> availableBytes) {
  using Prepared = Result<std::unique_ptr<StagedRestore>>;
  if (!layout.isBound()) return Prepared::failure(QStringLiteral("the backup layout is not bound"));
  const QString support = QFileInfo(supportFolder).canonicalFilePath();
  if (support.isEmpty()) return Prepared::failure(supportFolder + QStringLiteral(": no such folder"));
  Result<std::unique_ptr<ZipReader>> reader = ZipReader::open(archivePath);
  if (!reader) return Prepared::failure(notABackupMessage());

  // What may be restored, by safe path; the first entry of a name wins.
  const QStringList sideFiles = layout.sideFileNames();
  QStringList skipped;
  std::vector<std::pair<QString, const ZipEntryInfo*>> kept;
  QSet<QString> seen;
  bool hasDatabase = false;
  quint64 needed = 0;
  for (const ZipEntryInfo& entry : (*reader)->entries()) {
    const std::optional<QString> path = safeRestorePath(entry.name);
    const quint32 type = entry.unixMode.value_or(0) & S_IFMT;
    const bool special = !entry.isFolder && type != 0 && type != S_IFREG;
    if (!path || entry.isSymlink || special || sideFiles.contains(*path) || seen.contains(*path) ||
        restoreGoesThroughLink(support, *path, entry.isFolder)) {
      skipped.append(entry.name);
      continue;
    }
    seen.insert(*path);
    if (*path == layout.databaseName && !entry.isFolder) hasDatabase = true;
    if (!entry.isFolder) needed += entry.size;
    kept.emplace_back(*path, &entry);
  }
  if (!hasDatabase) return Prepared::failure(notABackupMessage());

  const QString parent = QFileInfo(support).absolutePath();
  if (!availableBytes) {
    const QStorageInfo volume(parent);
    if (volume.isValid()) availableBytes = static_cast<quint64>(volume.bytesAvailable());
  }
  if (availableBytes && *availableBytes < needed) {
    return Prepared::failure(
        QStringLiteral("There isn't enough free space to restore this backup — nothing was changed."));
  }
  // Owner-only and beside the support folder, so that every move into place is a rename.
  QTemporaryDir staging(QDir(parent).filePath(
      u'.' + QFileInfo(support).fileName() + QStringLiteral("-restore-XXXXXX")));
  if (!staging.isValid()) return Prepared::failure(staging.errorString());
  staging.setAutoRemove(false);
  std::unique_ptr<StagedRestore> restore(new StagedRestore(support, staging.path(), layout));
  restore->skipped_ = skipped;
  const QDir content(QDir(staging.path()).filePath(kStagedContent));
  if (!QDir().mkpath(content.path()) ||
      !QDir().mkpath(QDir(staging.path()).filePath(kStagedPrevious))) {
    return Prepared::failure(unpackFailedMessage());
  }
  std::vector<std::pair<QString, const ZipEntryInfo*>> folders;
  for (const auto& [path, entry] : kept) {
    const QString staged = content.filePath(path);
    if (entry->isFolder) {
      if (!QDir().mkpath(staged))
        return Prepared::failure(unpackFailedMessage());
      folders.emplace_back(staged, entry);
    } else {
      if (!QDir().mkpath(QFileInfo(staged).absolutePath()))
        return Prepared::failure(unpackFailedMessage());
      if (Status written = (*reader)->extractTo(*entry, staged); !written)
        return Prepared::failure(damagedBackupMessage());
      stampRestoredPath(staged, restoredMode(*entry), entry->modified);
    }
    restore->items_.push_back({path, entry->isFolder});
  }
  // Folders last, deepest first: writing their children changed their times.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    stampRestoredPath(it->first, restoredMode(*it->second), it->second->modified);

  if (!checkDatabaseFile(content.filePath(layout.databaseName)))
    return Prepared::failure(notABackupMessage());
  return Prepared::success(std::move(restore));
}

Status StagedRestore::setAside(const QString& livePath, std::vector<Step>& done) {
  const QString aside = QDir(QDir(stagingFolder_).filePath(kStagedPrevious))
                            .filePath(QString::number(asideCount_++));
  if (!renamePath(livePath, aside)) return Status::failure(restoreSystemError(livePath));
  done.push_back({Step::Kind::setAside, livePath, aside});
  return Status::success();
}

Status StagedRestore::placeItem(const Item& item, std::vector<Step>& done) {
  if (restoreGoesThroughLink(supportFolder_, item.relativePath, item.isFolder))
    return Status::failure(item.relativePath + QStringLiteral(": lies under a link"));
  const QString staged =
      QDir(QDir(stagingFolder_).filePath(kStagedContent)).filePath(item.relativePath);
  const QString live = QDir(supportFolder_).filePath(item.relativePath);
  // The folders on the way, each made with the mode it has in the staging folder.
  const QStringList parts = item.relativePath.split(u'/');
  QString relative;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const bool last = i == parts.size() - 1;
    if (last && !item.isFolder) break;
    relative = relative.isEmpty() ? parts[i] : relative + u'/' + parts[i];
    const QString folder = QDir(supportFolder_).filePath(relative);
    const QFileInfo info(folder);
    if (info.exists() || info.isSymLink()) {
      if (!info.isDir() || info.isSymLink())
        return Status::failure(folder + QStringLiteral(": is not a folder"));
      continue;
    }
    struct stat stagedInfo {};
    const QString stagedFolder =
        QDir(QDir(stagingFolder_).filePath(kStagedContent)).filePath(relative);
    const mode_t mode = ::stat(QFile::encodeName(stagedFolder).constData(), &stagedInfo) == 0
                            ? (stagedInfo.st_mode & 0777)
                            : 0700;
    if (::mkdir(QFile::encodeName(folder).constData(), mode) != 0)
      return Status::failure(restoreSystemError(folder));
    ::chmod(QFile::encodeName(folder).constData(), mode);
    done.push_back({Step::Kind::createdFolder, QString(), folder});
  }
  if (item.isFolder) return Status::success();
  const QFileInfo existing(live);
  if (existing.exists() || existing.isSymLink()) {
    if (existing.isDir() && !existing.isSymLink())
      return Status::failure(live + QStringLiteral(": is a folder"));
    if (Status aside = setAside(live, done); !aside) return aside;
  }
  if (!renamePath(staged, live)) return Status::failure(restoreSystemError(live));
  done.push_back({Step::Kind::placed, staged, live});
  return Status::success();
}

void StagedRestore::undo(std::vector<Step>& done) {
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    switch (it->kind) {
      case Step::Kind::placed:
        renamePath(it->to, it->from);
        break;
      case Step::Kind::setAside:
        renamePath(it->to, it->from);
        break;
      case Step::Kind::createdFolder:
        ::rmdir(QFile::encodeName(it->to).constData());
        break;
    }
  }
  done.clear();
}

Status StagedRestore::commit() {
  if (committed_) return Status::failure(QStringLiteral("the backup was already restored"));
  std::vector<Step> done;
  for (const Item& item : items_) {
    if (Status placed = placeItem(item, done); !placed) {
      undo(done);
      return Status::failure(notPlacedMessage());
    }
  }
  // The old database's journal would be replayed onto the restored file.
  for (const QString& side : layout_.sideFileNames()) {
    const QString live = QDir(supportFolder_).filePath(side);
    if (!QFileInfo(live).exists() && !QFileInfo(live).isSymLink()) continue;
    if (Status aside = setAside(live, done); !aside) {
      undo(done);
      return Status::failure(notPlacedMessage());
    }
  }
  committed_ = true;
  // The process may end right after: the moves must be on the disk by then.
  if (Status synced = syncFileSystemOf(supportFolder_); !synced)
    printDiagnostic(QStringLiteral("could not flush the restored files"), synced.error());
  return Status::success();
}

}  // namespace nolvex
