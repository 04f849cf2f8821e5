/*
 * Arms one timer per call and, when it fires, hands the backup run to a thread pool worker. The
 * check starts on the container's thread, where the folders and layout are read into plain values,
 * so the worker needs nothing from the container. A missing support folder, a failed run and a
 * caught exception end in the same diagnostic line. The layout has to be bound before the timer
 * fires, because it is read only then.
 */
#include "screens/AutomaticBackup.h"

#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "mcp/McpEndpointFile.h"
#include "mcp/McpKeyKeeper.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/account/SessionFile.h"
#include "state/backup/BackupLayoutCell.h"
#include "state/notifications/AlertTimers.h"
#include "utils/backup/AutoBackup.h"

namespace nolvex {

namespace {

void reportAutomaticBackupFailure(const QString& error) {
  printDiagnostic(QStringLiteral("automatic backup failed"), error);
}

// The folders are resolved on the main thread; the run itself on a worker.
void startAutomaticBackup(Container& container) {
  const auto folders = container.read(appFoldersProvider);
  const Result<QString> support = folders->applicationSupport();
  if (!support) {
    reportAutomaticBackupFailure(support.error());
    return;
  }
  // Unlike the support folder, a documents folder that can't be resolved doesn't stop the backup:
  // its place is passed as nullopt.
  const Result<QString> documents = folders->documents();
  AutoBackupPlaces places{*support,
                          documents ? std::optional<QString>(*documents) : std::nullopt,
                          container.read(backupLayoutProvider)};
  // The task owns its places by move, so it stays valid after this function returns. Dropping the
  // future doesn't wait for the run.
  static_cast<void>(QtConcurrent::run([places = std::move(places)] {
    // With the future dropped, an exception that left this lambda would go unreported.
    try {
      if (Status ran = AutoBackup::runIfDue(places); !ran) reportAutomaticBackupFailure(ran.error());
    } catch (const std::exception& error) {
      reportAutomaticBackupFailure(QString::fromUtf8(error.what()));
    }
  }));
}

// Holds the one pending check; a child of the container, so it is dropped (and the check
// cancelled) with it, and it goes itself once the check has started.
class AutomaticBackupTimer final : public QObject {
 public:
  explicit AutomaticBackupTimer(Container& container) : QObject(&container) {
    pending_ = container.read(alertTimersProvider)->start(kAutomaticBackupDelay, [this, &container] {
      // Deferred, because this callback belongs to the timer that pending_ owns: deleting the
      // object here would destroy that timer while its callback is still running.
      deleteLater();
      try {
        startAutomaticBackup(container);
      } catch (const std::exception& error) {
        reportAutomaticBackupFailure(QString::fromUtf8(error.what()));
      }
    });
  }

 private:
  std::unique_ptr<PendingTimer> pending_;
};

}  // namespace

void bindBackupLayout(Container& container) {
  container.overrideWith(
      backupLayoutProvider,
      BackupLayout{QString::fromLatin1(AppDatabase::kFileName),
                   {QString::fromLatin1(McpEndpointFile::kFileName),
                    QString::fromLatin1(McpKeyKeeper::kFileName),
                    QString::fromLatin1(SessionFile::kFileName)}});
}

void scheduleAutomaticBackup(Container& container) { new AutomaticBackupTimer(container); }

}  // namespace nolvex
