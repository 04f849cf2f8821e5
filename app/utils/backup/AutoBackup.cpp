/*
 * Makes at most one archive per day and then deletes the oldest surplus ones. A run works out the
 * folder and today's file name, has BackupArchive write to a working file, renames that into place
 * and prunes last. The file names are the only record: they decide whether today is done, which
 * archive is newest and what may be deleted.
 */
#include "utils/backup/AutoBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "utils/backup/BackupArchive.h"
#include "utils/backup/FolderSync.h"

namespace nolvex {

namespace {

// Keeps the descending order of _zips. Years, months and days have fixed widths in these names, so
// descending text order is also newest day first.
QStringList dailyArchivesNewestFirst(const QString& folder) {
  QStringList dated;
  for (const QString& path : AutoBackup::_zips(folder)) {
    if (AutoBackup::isDailyArchiveName(QFileInfo(path).fileName())) dated.append(path);
  }
  return dated;
}

// Creates the folder with missing parents; a folder made here is the owner's alone.
Status ensureAutoBackupFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return Status::success();
  if (!QDir().mkpath(folder)) return Status::failure(folder + QStringLiteral(": cannot be created"));
  if (!QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner)) {
    return Status::failure(folder + QStringLiteral(": cannot make it private"));
  }
  return Status::success();
}

Status runAutoBackup(const AutoBackupPlaces& places, const QDateTime& now) {
  const std::optional<QString> folder = AutoBackup::folder(places.documentsFolder);
  if (!folder) return Status::success();
  if (Status made = ensureAutoBackupFolder(*folder); !made) return made;
  const QString archive = QDir(*folder).filePath(AutoBackup::archiveName(now.date()));
  // An archive already there ends the run before pruning, so old archives are deleted only after a
  // new one was written.
  if (QFileInfo::exists(archive)) return Status::success();
  // The suffix keeps an unfinished file out of _zips, so it is neither counted as a backup nor
  // pruned.
  const QString working = archive + QStringLiteral(".part");
  if (Status written =
          BackupArchive::write(places.supportFolder, places.layout, ArchiveScope::daily, working);
      !written) {
    return written;
  }
  if (std::rename(QFile::encodeName(working).constData(), QFile::encodeName(archive).constData()) != 0)
    return Status::failure(archive + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
  // The new name is synced to disk before old archives are removed, so a crash can't keep the
  // deletions and lose the new archive.
  if (Status synced = syncFolderEntries(*folder); !synced) return synced;
  const QStringList dated = dailyArchivesNewestFirst(*folder);
  // Starts at the first archive beyond the kept ones: with nine dated files, indexes 7 and 8 go.
  for (qsizetype i = AutoBackup::kKept; i < dated.size(); ++i) {
    if (!QFile::remove(dated[i])) return Status::failure(dated[i] + QStringLiteral(": cannot be deleted"));
  }
  return Status::success();
}

}  // namespace

// Exceptions derived from std::exception become a failed Status, so a caller has one kind of error
// to handle.
Status AutoBackup::runIfDue(const AutoBackupPlaces& places, const std::optional<QDateTime>& now) {
  try {
    return runAutoBackup(places, now.value_or(QDateTime::currentDateTime()));
  } catch (const std::exception& error) {
    return Status::failure(QString::fromUtf8(error.what()));
  }
}

std::optional<QString> AutoBackup::folder(const std::optional<QString>& documentsFolder) {
  if (!documentsFolder || documentsFolder->isEmpty()) return std::nullopt;
  return QDir(*documentsFolder).filePath(QString::fromLatin1(kFolderName));
}

std::optional<QDateTime> AutoBackup::lastBackup(const std::optional<QString>& documentsFolder) {
  const std::optional<QString> backups = folder(documentsFolder);
  if (!backups || !QFileInfo(*backups).isDir()) return std::nullopt;
  const QStringList dated = dailyArchivesNewestFirst(*backups);
  if (dated.isEmpty()) return std::nullopt;
  // The name picks the archive, but the time comes from the file itself, so copying or touching it
  // changes the answer.
  return QFileInfo(dated.first()).lastModified();
}

QStringList AutoBackup::_zips(const QString& folder) {
  QStringList zips;
  for (const QFileInfo& child :
       QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (child.isFile() && !child.isSymLink() && child.fileName().endsWith(QStringLiteral(".zip")))
      zips.append(child.filePath());
  }
  std::sort(zips.begin(), zips.end(), [](const QString& a, const QString& b) { return a > b; });
  return zips;
}

QString AutoBackup::_two(int number) {
  return QString::number(number).rightJustified(2, u'0');
}

QString AutoBackup::archiveName(const QDate& day) {
  return QStringLiteral("nolvex-backup-") + QString::number(day.year()) + u'-' + _two(day.month()) +
         u'-' + _two(day.day()) + QStringLiteral(".zip");
}

bool AutoBackup::isDailyArchiveName(const QString& fileName) {
  // The anchors and fixed digit counts leave a renamed copy such as "nolvex-backup-2025-06-10
  // (1).zip" out of pruning. Only digits are checked, not whether the date exists.
  static const QRegularExpression dated(
      QStringLiteral("^nolvex-backup-\\d{4}-\\d{2}-\\d{2}\\.zip$"));
  return dated.match(fileName).hasMatch();
}

}  // namespace nolvex
