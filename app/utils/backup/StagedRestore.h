#pragma once
// A backup archive checked and extracted beside the application-support folder, ready to be
// moved into place as a whole.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "utils/backup/BackupLayout.h"
#include "utils/backup/RestoreMoves.h"

namespace nolvex {

// What a running unpacking reports and obeys, from any thread: the bytes unpacked of the total
// so far, and a flag that stops it.
struct RestoreWatch {
  std::function<void(quint64 unpacked, quint64 total)> progress;
  std::shared_ptr<std::atomic_bool> cancelled;
};

class StagedRestore {
 public:
  // The most entries and unpacked bytes an archive may have; real backups stay far below both.
  static constexpr qint64 kMaxEntries = 200'000;
  static constexpr quint64 kMaxUnpackedBytes = 32ULL * 1024 * 1024 * 1024;

  // The one sentence a refused archive gets.
  static QString notABackupMessage();
  // The sentences of an archive over a limit and of an unpacking stopped by its watch.
  static QString tooManyEntriesMessage();
  static QString tooLargeMessage();
  static QString cancelledMessage();

  // Checks the archive, extracts what may be restored into a new staging folder beside the
  // support folder and verifies its database. Touches no live file, so the database may still
  // be open. Entries that would land outside the folder, links, entries under a linked folder,
  // the database's side files and the layout's secret and local files are skipped; every file
  // comes out owner-only (0600) and every folder 0700. An archive over the limits, or that
  // unpacks to more than the free space (by default that of the support folder's volume), is
  // refused before anything is written; a cancelled one leaves nothing behind.
  static Result<std::unique_ptr<StagedRestore>> prepare(
      const QString& archivePath, const QString& supportFolder, const BackupLayout& layout,
      std::optional<quint64> availableBytes = std::nullopt, const RestoreWatch& watch = {});
  // Removes the staging folder (and what it kept of the replaced files).
  ~StagedRestore();
  StagedRestore(const StagedRestore&) = delete;
  StagedRestore& operator=(const StagedRestore&) = delete;

  // Moves every staged entry into place and takes the old database's side files away; the moves
  // are written down first, so that a run killed among them is finished at the next start
  // (recoverInterruptedRestores), and when one fails every one before it is undone: either all
  // entries are in place or none. Call it only with the database closed.
  Status commit();

  // The archive's names that were skipped, as stored.
  const QStringList& skipped() const { return skipped_; }

 private:
  StagedRestore(QString supportFolder, QString stagingFolder, BackupLayout layout);

  QString supportFolder_;
  QString stagingFolder_;
  BackupLayout layout_;
  std::vector<RestoreMoves::Item> items_;
  QStringList skipped_;
  bool committed_ = false;
};

// The entry name as a safe relative path ("\" read as "/", empty and "." parts dropped), or
// nothing for an absolute name, a drive letter or any ".." part.
std::optional<QString> safeRestorePath(const QString& entryName);

}  // namespace nolvex
