#pragma once
// The daily automatic backup: one archive a day in the documents folder's "Nolvex Backups",
// of which the 7 newest are kept.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Result.h"
#include "utils/backup/BackupLayout.h"

namespace nolvex {

// Where the run reads from and writes to, resolved by the caller.
struct AutoBackupPlaces {
  QString supportFolder;
  std::optional<QString> documentsFolder;  // nothing when the platform has none
  BackupLayout layout;
};

class AutoBackup {
 public:
  static constexpr int kKept = 7;
  static constexpr const char* kFolderName = "Nolvex Backups";

  // Writes the archive of now's local day unless it is there, through its ".part" working file,
  // then prunes the dated archives beyond the newest 7; the user's other files stay. Nothing to
  // do is a success; a failure leaves the earlier archives as they were.
  static Status runIfDue(const AutoBackupPlaces& places,
                         const std::optional<QDateTime>& now = std::nullopt);
  // The backup folder (it need not exist), or nothing without a documents folder.
  static std::optional<QString> folder(const std::optional<QString>& documentsFolder);
  // The modification time of the dated archive whose name sorts last; nothing when there is none.
  static std::optional<QDateTime> lastBackup(const std::optional<QString>& documentsFolder);
  // The plain files directly in the folder whose names end with ".zip", newest name first.
  static QStringList _zips(const QString& folder);
  // The number padded with "0" to two digits.
  static QString _two(int number);
  // "nolvex-backup-YYYY-MM-DD.zip"
  static QString archiveName(const QDate& day);
  // The name is one a run writes, and so one that pruning may delete.
  static bool isDailyArchiveName(const QString& fileName);
};

}  // namespace nolvex
