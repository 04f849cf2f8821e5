/*
 * Carries a restore through the running application: it stages the archive while the database is
 * still open, then halts background work, closes the database and moves the files into place. A
 * shared flag lets the caller or the application's end cancel the first half, and progress is
 * passed from the worker to the application's thread. The outcome tells a refusal before the close
 * from a failure after it. A separate function deals with restores that an earlier run left
 * unfinished.
 */
#include "state/backup/RestoreRun.h"

#include <QCoreApplication>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "platform/AppFolders.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/backup/BackupLayoutCell.h"
#include "state/shell/BackgroundWork.h"
#include "utils/backup/RestoreMoves.h"
#include "utils/backup/StagedRestore.h"

namespace nolvex {

// The clock is read here, so the context's date is that of this call and not of a later dialog.
BackupContext backupContextOf(Container& container) {
  return BackupContext{platformPlugin<FilePicker>(container), container.read(appFoldersProvider),
                       container.read(backupLayoutProvider), container.read(clockProvider)->now()};
}

std::shared_ptr<std::atomic_bool> restoreFromArchive(
    Container& container, const QString& archivePath, std::function<void(double share)> progress,
    std::function<void(const RestoreOutcome&)> done) {
  // The container is captured by reference and used once staging ends, so it must live until then.
  QCoreApplication* app = QCoreApplication::instance();
  auto cancelled = std::make_shared<std::atomic_bool>(false);
  // Lives until the answer: the end of the run stops an unpacking still under way.
  auto* run = new QObject(app);
  QObject::connect(app, &QCoreApplication::aboutToQuit, run, [cancelled] { *cancelled = true; });
  // The worker's reports, each new whole percent handed to the application's thread.
  auto toldPercent = std::make_shared<std::atomic_int>(-1);
  RestoreWatch watch;
  watch.cancelled = cancelled;
  watch.progress = [run, toldPercent, progress](quint64 unpacked, quint64 total) {
    // An empty archive counts as complete, which also avoids dividing by zero.
    const int percent = total == 0 ? 100 : static_cast<int>(unpacked * 100 / total);
    // At 505 and then 509 of 1000 bytes the percent is 50 both times, so the second report is
    // dropped. The start value of -1 lets 0 percent through.
    if (!progress || toldPercent->exchange(percent) == percent) return;
    QMetaObject::invokeMethod(
        run, [progress, percent] { progress(percent / 100.0); }, Qt::QueuedConnection);
  };
  auto answer = [run, done = std::move(done)](const RestoreOutcome& outcome) {
    // Scheduled before done runs, so the object is released even if done throws; its connection to
    // aboutToQuit goes with it.
    run->deleteLater();
    done(outcome);
  };
  BackupService::prepareRestore(
      backupContextOf(container), archivePath, app,
      [&container, app, cancelled, answer](const PreparedRestore& prepared) {
        if (!prepared) {
          answer({RestoreOutcome::Kind::refused, prepared.error()});
          return;
        }
        // A cancel that arrives after staging has finished is still honoured here, while the
        // database is open. Past this check the flag is not read again in this function.
        if (*cancelled) {
          answer({RestoreOutcome::Kind::refused, StagedRestore::cancelledMessage()});
          return;
        }
        // Nothing may write into the folder from here on: no maintenance pass, no agent, no sync
        // pass, and no statement on the connection.
        container.read(backgroundWorkProvider).halt();
        container.read(databaseProvider)->close();
        // From here a failure is reported as failedAfterClose, because the database is closed and
        // is not reopened here.
        BackupService::commitRestore(prepared.value(), app, [answer](const Status& committed) {
          if (committed) {
            answer({RestoreOutcome::Kind::restored, QString()});
            return;
          }
          printDiagnostic(QStringLiteral("could not finish restoring"), committed.error());
          answer({RestoreOutcome::Kind::failedAfterClose,
                  QString::fromUtf8(kRestoreUnfinishedMessage)});
        });
      },
      watch);
  return cancelled;
}

void finishInterruptedRestores(Container& container) {
  const Result<QString> support = container.read(appFoldersProvider)->applicationSupport();
  // Without a support folder there is no place to look, so the call ends quietly.
  if (!support) return;
  for (const QString& line : recoverInterruptedRestores(*support)) {
    printDiagnostic(QStringLiteral("found a restore an earlier run did not end"), line);
  }
}

}  // namespace nolvex
