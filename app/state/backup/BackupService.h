#pragma once
// The backup archive on the user's request: the save and open dialogs, the archive written on a
// worker, and the restore in two steps (checked and staged, then moved into place). Every answer
// comes back on the receiver's thread while the receiver lives.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/Result.h"
#include "utils/backup/BackupLayout.h"
#include "utils/backup/StagedRestore.h"

class QObject;

namespace nolvex {

class AppFolders;
class FilePicker;

// The chosen path, nothing when the dialog was cancelled, or why no archive was written.
using SavedBackup = Result<std::optional<QString>>;
using PreparedRestore = Result<std::shared_ptr<StagedRestore>>;

// What the operations work with, resolved by the caller.
struct BackupContext {
  std::shared_ptr<FilePicker> picker;
  std::shared_ptr<const AppFolders> folders;
  BackupLayout layout;
  QDateTime now;  // the date of the suggested name
};

class BackupService {
 public:
  static constexpr const char* kDialogTitle = "Back up Nolvex";
  static constexpr const char* kExtension = "zip";

  // Asks where to save "nolvex-backup-<stamp>.zip", then writes the archive of the
  // application-support folder there; the path, or nothing when cancelled.
  static void exportBackup(const BackupContext& context, QObject* receiver,
                           std::function<void(const SavedBackup&)> done);
  // Writes the archive of the whole folder to path, replacing what is there only when the new
  // archive is whole; a path inside the folder is refused before anything is written.
  static void writeBackupTo(const QString& folder, const QString& path, const BackupLayout& layout,
                            QObject* receiver, std::function<void(const Status&)> done);
  // The open dialog for one "zip" file: its path, or nothing.
  static void pickBackupFile(const std::shared_ptr<FilePicker>& picker,
                             std::function<void(const std::optional<QString>&)> done);
  // Checks the archive and stages it beside the application-support folder; touches no live
  // file, so the database may still be open. The watch hears the unpacking's progress on the
  // worker and can stop it.
  static void prepareRestore(const BackupContext& context, const QString& archivePath,
                             QObject* receiver, std::function<void(const PreparedRestore&)> done,
                             const RestoreWatch& watch = {});
  // Moves a staged restore into place, all of it or none; the database must be closed.
  static void commitRestore(std::shared_ptr<StagedRestore> staged, QObject* receiver,
                            std::function<void(const Status&)> done);
  // Both steps, for a caller that has already closed the database.
  static void restoreBackup(const BackupContext& context, const QString& archivePath,
                            QObject* receiver, std::function<void(const Status&)> done);
  // The local date of now as year-month-day.
  static QString _stamp(const QDateTime& now);
};

}  // namespace nolvex
