#pragma once
// A backup archive checked and extracted beside the application-support folder, ready to be
// moved into place as a whole.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "utils/backup/BackupLayout.h"

namespace nolvex {

class StagedRestore {
 public:
  // The one sentence a refused archive gets.
  static QString notABackupMessage();

  // Checks the archive, extracts what may be restored into a new staging folder beside the
  // support folder and verifies its database. Touches no live file, so the database may still
  // be open. Entries that would land outside the folder, links, entries under a linked folder
  // and the database's side files are skipped; modes keep only permission bits, always with
  // owner read and write. An archive that unpacks to more than the free space (by default that
  // of the support folder's volume) is refused before anything is written.
  static Result<std::unique_ptr<StagedRestore>> prepare(
      const QString& archivePath, const QString& supportFolder, const BackupLayout& layout,
      std::optional<quint64> availableBytes = std::nullopt);
  // Removes the staging folder (and what it kept of the replaced files).
  ~StagedRestore();
  StagedRestore(const StagedRestore&) = delete;
  StagedRestore& operator=(const StagedRestore&) = delete;

  // Moves every staged entry into place and takes the old database's side files away; when one
  // step fails, every step before it is undone, so either all entries are in place or none.
  // Call it only with the database closed.
  Status commit();

  // The archive's names that were skipped, as stored.
  const QStringList& skipped() const { return skipped_; }

 private:
  struct Item {
    QString relativePath;
    bool isFolder = false;
  };
  struct Step;

  StagedRestore(QString supportFolder, QString stagingFolder, BackupLayout layout);
  Status placeItem(const Item& item, std::vector<Step>& done);
  Status setAside(const QString& livePath, std::vector<Step>& done);
  void undo(std::vector<Step>& done);

  QString supportFolder_;
  QString stagingFolder_;
  BackupLayout layout_;
  std::vector<Item> items_;
  QStringList skipped_;
  int asideCount_ = 0;
  bool committed_ = false;
};

// The entry name as a safe relative path ("\" read as "/", empty and "." parts dropped), or
// nothing for an absolute name, a drive letter or any ".." part.
std::optional<QString> safeRestorePath(const QString& entryName);

}  // namespace nolvex
