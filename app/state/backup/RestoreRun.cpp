#include "state/backup/RestoreRun.h"

#include <QCoreApplication>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/backup/BackupLayoutCell.h"
#include "state/shell/BackgroundWork.h"

namespace nolvex {

BackupContext backupContextOf(Container& container) {
  return BackupContext{platformPlugin<FilePicker>(container), container.read(appFoldersProvider),
                       container.read(backupLayoutProvider), container.read(clockProvider)->now()};
}

void restoreFromArchive(Container& container, const QString& archivePath,
                        std::function<void(const RestoreOutcome&)> done) {
  QObject* app = QCoreApplication::instance();
  BackupService::prepareRestore(
      backupContextOf(container), archivePath, app,
      [&container, app, done = std::move(done)](const PreparedRestore& prepared) {
        if (!prepared) {
          done({RestoreOutcome::Kind::refused, prepared.error()});
          return;
        }
        // Nothing may write into the folder from here on: no maintenance pass, no agent, no sync
        // pass, and no statement on the connection.
        container.read(backgroundWorkProvider).halt();
        container.read(databaseProvider)->close();
        BackupService::commitRestore(prepared.value(), app, [done](const Status& committed) {
          if (committed) {
            done({RestoreOutcome::Kind::restored, QString()});
            return;
          }
          printDiagnostic(QStringLiteral("could not finish restoring"), committed.error());
          done({RestoreOutcome::Kind::failedAfterClose,
                QString::fromUtf8(kRestoreUnfinishedMessage)});
        });
      });
}

}  // namespace nolvex
