/*
 * Unpacks a backup archive beside the support folder and puts the result in place as a separate
 * step. prepare chooses the entries that may be restored, checks their size and the free space,
 * unpacks them into a staging folder and tests the database; until then the support folder is only
 * looked at. commit turns the unpacked items into a RestoreMoves, journals it and runs it forward,
 * or backward when a move fails. The object owns the staging folder and deletes it when destroyed,
 * so commit has to come before that.
 */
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

#include "core/Diagnostics.h"
#include "utils/backup/DatabaseSnapshot.h"
#include "utils/backup/ZipReader.h"
#include "utils/format/CountFormat.h"

namespace nolvex {

namespace {

QString damagedBackupMessage() {
  return QStringLiteral("The backup file is damaged — nothing was changed.");
}

QString unpackFailedMessage() {
  return QStringLiteral("The backup couldn't be unpacked — nothing was changed.");
}

QString notPlacedMessage() {
  return QStringLiteral("The backup couldn't be put in place — nothing was changed.");
}

// Some folder on the way to relativePath below root (the path itself too when it names a folder)
// is a link, through which writing would land elsewhere.
bool restoreGoesThroughLink(const QString& root, const QString& relativePath, bool includeLast) {
  const QStringList parts = relativePath.split(u'/');
  QString path = root;
  // For the file "a/b.txt" only "a" is checked, since a link in the file's own place is set aside,
  // not written through.
  const qsizetype checked = includeLast ? parts.size() : parts.size() - 1;
  for (qsizetype i = 0; i < checked; ++i) {
    path += u'/' + parts[i];
    if (linkLiesAt(path)) return true;
  }
  return false;
}

// Owner-only whatever the archive says: a shared archive's group, world, setuid, setgid and
// sticky bits never reach the folder.
quint32 restoredMode(const ZipEntryInfo& entry) {
  return entry.isFolder ? 0700 : 0600;
}

void stampRestoredPath(const QString& path, quint32 mode, qint64 modified) {
  ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
  // The access time is left alone; the modification time is set in whole seconds.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(modified), 0}};
  ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

QString StagedRestore::notABackupMessage() {
  return QStringLiteral("That file isn't a Nolvex backup — nothing was changed.");
}

QString StagedRestore::tooManyEntriesMessage() {
  return QStringLiteral("That backup holds more than ") + formatCount(kMaxEntries) +
         QStringLiteral(" files — nothing was changed.");
}

QString StagedRestore::tooLargeMessage() {
  // Shifting by 30 divides the bytes by 1024 three times.
  return QStringLiteral("That backup unpacks to more than %1 GB — nothing was changed.")
      .arg(kMaxUnpackedBytes >> 30);
}

QString StagedRestore::cancelledMessage() {
  return QStringLiteral("The restore was cancelled — nothing was changed.");
}

std::optional<QString> safeRestorePath(const QString& entryName) {
  static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
  QString name = entryName;
  // Backslashes become slashes before the tests, so "\x" counts as absolute and "a\..\b" shows its
  // "..", and both are refused. "./a//b/" comes out as "a/b", while "./" leaves nothing and is
  // refused too.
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

// Runs after a commit as well, and then deletes the replaced files in "previous"; without a commit
// it discards the unpacked ones.
StagedRestore::~StagedRestore() { QDir(stagingFolder_).removeRecursively(); }

Result<std::unique_ptr<StagedRestore>> StagedRestore::prepare(const QString& archivePath,
                                                              const QString& supportFolder,
                                                              const BackupLayout& layout,
                                                              std::optional<quint64> availableBytes,
                                                              const RestoreWatch& watch) {
  using Prepared = Result<std::unique_ptr<StagedRestore>>;
  if (!layout.isBound()) return Prepared::failure(QStringLiteral("the backup layout is not bound"));
  // Links are resolved, so that the parent found below is the folder that really holds the support
  // folder. The result is empty when the folder doesn't exist.
  const QString support = QFileInfo(supportFolder).canonicalFilePath();
  if (support.isEmpty()) return Prepared::failure(supportFolder + QStringLiteral(": no such folder"));
  Result<std::unique_ptr<ZipReader>> reader = ZipReader::open(archivePath, kMaxEntries);
  if (!reader) {
    return Prepared::failure(reader.error() == ZipReader::tooManyEntriesError(kMaxEntries)
                                 ? tooManyEntriesMessage()
                                 : notABackupMessage());
  }

  // What may be restored, by safe path; the first entry of a name wins. The files that belong
  // to this machine (keys, sessions, the folder lock, the database's journals) keep the current
  // ones.
  const QStringList keptOut = layout.keptOutNames();
  QStringList skipped;
  std::vector<std::pair<QString, const ZipEntryInfo*>> kept;
  QSet<QString> seen;
  bool hasDatabase = false;
  quint64 needed = 0;
  for (const ZipEntryInfo& entry : (*reader)->entries()) {
    const std::optional<QString> path = safeRestorePath(entry.name);
    // The file type bits of the mode: 0100644 gives S_IFREG, a plain file, while a pipe or device
    // gives another type and is skipped. An entry without a Unix mode gives 0 and passes as a
    // plain file.
    const quint32 type = entry.unixMode.value_or(0) & S_IFMT;
    const bool special = !entry.isFolder && type != 0 && type != S_IFREG;
    // The whole path is compared with the kept-out names, so they match at the top level only. The
    // order matters: path is read only after the test that it holds a value.
    if (!path || entry.isSymlink || special || keptOut.contains(*path) || seen.contains(*path) ||
        restoreGoesThroughLink(support, *path, entry.isFolder)) {
      skipped.append(entry.name);
      continue;
    }
    seen.insert(*path);
    if (*path == layout.databaseName && !entry.isFolder) hasDatabase = true;
    if (!entry.isFolder) needed += entry.size;
    // Points at the reader's own entry, so the reader has to stay alive until the unpacking is
    // over.
    kept.emplace_back(*path, &entry);
  }
  if (needed > kMaxUnpackedBytes) return Prepared::failure(tooLargeMessage());
  if (!hasDatabase) return Prepared::failure(notABackupMessage());

  const QString parent = QFileInfo(support).absolutePath();
  // A number given by the caller goes before the measured one; when neither is known, the space
  // check is left out.
  if (!availableBytes) {
    const QStorageInfo volume(parent);
    if (volume.isValid()) availableBytes = static_cast<quint64>(volume.bytesAvailable());
  }
  if (availableBytes && *availableBytes < needed) {
    return Prepared::failure(
        QStringLiteral("There isn't enough free space to restore this backup — nothing was changed."));
  }
  // Owner-only and beside the support folder, so that every move into place is a rename; it
  // goes with the restore (a failed or cancelled one included).
  QTemporaryDir staging(
      QDir(parent).filePath(restoreStagingTemplate(QFileInfo(support).fileName())));
  if (!staging.isValid()) return Prepared::failure(staging.errorString());
  staging.setAutoRemove(false);
  // From here on the restore object removes the staging folder on every return, which is why the
  // temporary folder's own removal was switched off.
  std::unique_ptr<StagedRestore> restore(new StagedRestore(support, staging.path(), layout));
  restore->skipped_ = skipped;
  const QDir content(QDir(staging.path()).filePath(RestoreMoves::contentFolderName()));
  if (!QDir().mkpath(content.path()) ||
      !QDir().mkpath(QDir(staging.path()).filePath(RestoreMoves::previousFolderName()))) {
    return Prepared::failure(unpackFailedMessage());
  }
  const auto cancelled = [&watch] { return watch.cancelled && watch.cancelled->load(); };
  quint64 unpacked = 0;
  const auto onChunk = [&](quint64 bytes) {
    unpacked += bytes;
    if (watch.progress) watch.progress(unpacked, needed);
    // False asks the extraction to stop. It then reports a failure like a damaged entry's, so the
    // flag is asked again below to choose the message.
    return !cancelled();
  };
  std::vector<std::pair<QString, const ZipEntryInfo*>> folders;
  for (const auto& [path, entry] : kept) {
    if (cancelled()) return Prepared::failure(cancelledMessage());
    const QString staged = content.filePath(path);
    if (entry->isFolder) {
      if (!QDir().mkpath(staged))
        return Prepared::failure(unpackFailedMessage());
      folders.emplace_back(staged, entry);
    } else {
      // A file's folders need not have entries of their own, as with the top-level folders of a
      // daily archive.
      if (!QDir().mkpath(QFileInfo(staged).absolutePath()))
        return Prepared::failure(unpackFailedMessage());
      if (Status written = (*reader)->extractTo(*entry, staged, onChunk); !written)
        return Prepared::failure(cancelled() ? cancelledMessage() : damagedBackupMessage());
      stampRestoredPath(staged, restoredMode(*entry), entry->modified);
    }
    restore->items_.push_back({path, entry->isFolder});
  }
  // Folders last, deepest first: writing their children changed their times.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    stampRestoredPath(it->first, restoredMode(*it->second), it->second->modified);

  // Tested while still in staging, so a bad database is turned away before a live file is moved.
  if (!checkDatabaseFile(content.filePath(layout.databaseName)))
    return Prepared::failure(notABackupMessage());
  if (cancelled()) return Prepared::failure(cancelledMessage());
  return Prepared::success(std::move(restore));
}

Status StagedRestore::commit() {
  if (committed_) return Status::failure(QStringLiteral("the backup was already restored"));
  // The old database's journal would be replayed onto the restored file.
  QStringList sides;
  for (const QString& side : layout_.sideFileNames()) {
    const QFileInfo live(QDir(supportFolder_).filePath(side));
    // exists() follows links and is false for a dangling one, so isSymLink is asked as well.
    if (live.exists() || live.isSymLink()) sides << side;
  }
  const RestoreMoves moves = RestoreMoves::plan(supportFolder_, stagingFolder_, items_, sides);
  // No move may come before the journal, or a kill would leave moves that the next start knows
  // nothing about.
  if (Status written = moves.writeJournal(); !written) {
    printDiagnostic(QStringLiteral("could not write down the restore's moves"), written.error());
    return Status::failure(notPlacedMessage());
  }
  if (Status moved = moves.forward(); !moved) {
    printDiagnostic(QStringLiteral("could not put the backup in place"), moved.error());
    // Put back first, then the journal is dropped; otherwise the next start would find it and
    // carry out the restore that was just reported as failed.
    moves.backward();
    if (Status dropped = moves.dropJournal(); !dropped)
      printDiagnostic(QStringLiteral("could not drop the restore's journal"), dropped.error());
    return Status::failure(notPlacedMessage());
  }
  committed_ = true;
  return Status::success();
}

}  // namespace nolvex
