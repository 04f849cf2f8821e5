/*
 * Packs the planner's support folder into one zip file. A plan first lists what goes in, by scope
 * and layout; the entries are then added in that order to an archive in a temporary folder beside
 * the target. The database goes in as a snapshot, not as the live file. Only a closed, owner-only
 * and synced archive is renamed to the target, so a failure before that leaves an earlier file of
 * that name untouched.
 */
#include "utils/backup/BackupArchive.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "utils/backup/DatabaseSnapshot.h"
#include "utils/backup/FolderSync.h"
#include "utils/backup/ZipWriter.h"

namespace nolvex {

namespace {

constexpr QFileDevice::Permissions kArchiveFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Hidden entries are included, and sorting by name makes the order of the plan repeatable.
QFileInfoList archiveChildren(const QString& folder) {
  return QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every file and folder below folder, named under prefix; links and special files are skipped.
void collectArchiveTree(const QString& folder, const QString& prefix,
                        std::vector<ArchiveEntry>& entries) {
  for (const QFileInfo& child : archiveChildren(folder)) {
    // Links are tested first because isDir and isFile follow them; a link to a parent folder could
    // otherwise recurse without end.
    if (child.isSymLink()) continue;
    const QString name = prefix + child.fileName();
    if (child.isDir()) {
      // A folder's own entry precedes its contents, and it also preserves folders that are empty.
      entries.push_back({child.filePath(), name, true});
      collectArchiveTree(child.filePath(), name + u'/', entries);
    } else if (child.isFile()) {
      entries.push_back({child.filePath(), name, false});
    }
  }
}

QString archiveSystemError(const QString& path) {
  return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Flushes the file's contents to disk. This has to precede the rename, or a crash could leave the
// target's name on incomplete data.
Status syncArchiveFile(const QString& path) {
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return Status::failure(archiveSystemError(path));
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced ? Status::success() : Status::failure(archiveSystemError(path));
}

}  // namespace

const QStringList& BackupArchive::regenerableNames() {
  static const QStringList names = {QStringLiteral("focus"), QStringLiteral("generated_music"),
                                    QStringLiteral("chiptune"), QStringLiteral("cache")};
  return names;
}

Result<std::vector<ArchiveEntry>> BackupArchive::plan(const QString& supportFolder,
                                                      const BackupLayout& layout,
                                                      ArchiveScope scope) {
  using Planned = Result<std::vector<ArchiveEntry>>;
  if (!layout.isBound()) return Planned::failure(QStringLiteral("the backup layout is not bound"));
  if (!QFileInfo(supportFolder).isDir())
    return Planned::failure(supportFolder + QStringLiteral(": no such folder"));
  const QStringList keptOut = layout.keptOutNames();
  std::vector<ArchiveEntry> entries;
  for (const QFileInfo& child : archiveChildren(supportFolder)) {
    const QString name = child.fileName();
    if (child.isSymLink() || keptOut.contains(name)) continue;
    // Compared only with direct children of the support folder: a "cache" deeper down still goes
    // into a daily archive.
    if (scope == ArchiveScope::daily && regenerableNames().contains(name)) continue;
    if (child.isDir()) {
      // Daily archives leave out the entries of top-level folders, so an empty one is missing
      // there; folders below them are listed in both scopes.
      if (scope == ArchiveScope::whole) entries.push_back({child.filePath(), name, true});
      collectArchiveTree(child.filePath(), name + u'/', entries);
    } else if (child.isFile()) {
      entries.push_back({child.filePath(), name, false});
    }
  }
  return Planned::success(std::move(entries));
}

// Compares canonical paths, so links and ".." can't hide that the target lies within the folder.
// The folder itself counts as inside.
bool BackupArchive::isInside(const QString& target, const QString& folder) {
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
  if (canonicalFolder.isEmpty()) return false;
  const QFileInfo info(target);
  QString canonicalTarget = info.canonicalFilePath();
  // A canonical path is empty for a file that doesn't exist yet, the usual case for a new backup,
  // so the parent is resolved and the name put back.
  if (canonicalTarget.isEmpty()) {
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (parent.isEmpty()) return false;
    canonicalTarget = QDir(parent).filePath(info.fileName());
  }
  return canonicalTarget == canonicalFolder ||
         canonicalTarget.startsWith(canonicalFolder + u'/');
}

Status BackupArchive::write(const QString& supportFolder, const BackupLayout& layout,
                            ArchiveScope scope, const QString& target) {
  // Checked before planning, since an archive saved in there would be picked up by later backups.
  if (isInside(target, supportFolder))
    return Status::failure(QStringLiteral("A backup can't be saved inside the planner's own folder."));
  const Result<std::vector<ArchiveEntry>> entries = plan(supportFolder, layout, scope);
  if (!entries) return Status::failure(entries.error());
  return writeEntries(*entries, layout, target);
}

Status BackupArchive::writeEntries(const std::vector<ArchiveEntry>& entries,
                                   const BackupLayout& layout, const QString& target) {
  if (!layout.isBound()) return Status::failure(QStringLiteral("the backup layout is not bound"));
  const QFileInfo targetInfo(target);
  if (!QFileInfo(targetInfo.absolutePath()).isDir())
    return Status::failure(targetInfo.absolutePath() + QStringLiteral(": no such folder"));
  // Owner-only, beside the target so that the last rename stays on one file system.
  QTemporaryDir working(QDir(targetInfo.absolutePath()).filePath(QStringLiteral(".nolvex-backup-XXXXXX")));
  // Leaving this function by any return destroys working, which removes its folder with the
  // snapshot and an unfinished archive.
  if (!working.isValid()) return Status::failure(working.errorString());
  const QString archivePath = working.filePath(QStringLiteral("archive.zip"));
  Result<std::unique_ptr<ZipWriter>> writer = ZipWriter::create(archivePath);
  if (!writer) return Status::failure(writer.error());
  for (const ArchiveEntry& entry : entries) {
    Status added = Status::success();
    if (entry.isFolder) {
      const std::optional<ZipEntryStamp> stamp = ZipEntryStamp::of(entry.sourcePath);
      if (!stamp) return Status::failure(entry.sourcePath + QStringLiteral(": no such folder"));
      added = (*writer)->addFolder(entry.name, *stamp);
    } else if (entry.name == layout.databaseName) {
      const QString snapshot = working.filePath(QStringLiteral("snapshot.sqlite"));
      const std::optional<ZipEntryStamp> stamp = ZipEntryStamp::of(entry.sourcePath);
      if (!stamp) return Status::failure(entry.sourcePath + QStringLiteral(": no such file"));
      if (Status copied = snapshotDatabase(entry.sourcePath, snapshot); !copied) return copied;
      added = (*writer)->addFile(snapshot, entry.name, stamp);
    } else {
      added = (*writer)->addFile(entry.sourcePath, entry.name);
    }
    if (!added) return added;
  }
  // Closing comes before the permissions and the sync, so that both apply to the finished file.
  if (Status closed = (*writer)->close(); !closed) return closed;
  if (!QFile::setPermissions(archivePath, kArchiveFileMode))
    return Status::failure(archivePath + QStringLiteral(": cannot make it private"));
  if (Status synced = syncArchiveFile(archivePath); !synced) return synced;
  // Replaces an existing target in one step: a reader sees the old archive or the new one, not a
  // mixture.
  if (std::rename(QFile::encodeName(archivePath).constData(),
                  QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0) {
    return Status::failure(archiveSystemError(target));
  }
  // The rename is recorded in the parent folder, so that is synced too. A failure here is reported
  // although the target is already in place.
  return syncFolderEntries(targetInfo.absolutePath());
}

}  // namespace nolvex
