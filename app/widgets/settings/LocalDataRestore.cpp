// The local data card's restore and reset: both ask first, and both leave nothing half done.

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/backup/RestoreRun.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/BackgroundWork.h"
#include "state/shell/HomeSurfaceCells.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/settings/LocalDataSection.h"
#include "widgets/settings/ResetDataDialog.h"

namespace nolvex {

namespace {

// How long the sentence of a restore that could not finish stays before the run ends.
constexpr int kUnfinishedRestoreNoticeMs = 5000;

}  // namespace

// Asks for a file, then for consent, and only then restores. Each answer may come after the
// settings have closed, so the section is held by a QPointer, while the container is held by plain
// address and must outlive every step. Branches that let the app run on call done, which frees the
// button; those that end the process do not.
void LocalDataSection::_confirmRestore(std::function<void()> done) {
  QPointer<LocalDataSection> self(this);
  Container* container = &container_;
  BackupService::pickBackupFile(
      platformPlugin<FilePicker>(container_),
      [self, container, done](const std::optional<QString>& path) {
        // No file picked and no section left are treated alike: the question needs the section to
        // appear on, so the run ends without asking.
        if (!path || !self) {
          done();
          return;
        }
        ConfirmRequest request;
        request.title = QStringLiteral("Restore from backup?");
        request.body = QStringLiteral(
                           "This replaces everything currently in Nolvex — tasks, "
                           "boards, attachments, settings — with what's in \"") +
                       backupFileNameOf(*path) +
                       QStringLiteral(
                           "\". Nolvex will close so it can finish; open it again "
                           "afterward. This cannot be undone.");
        request.confirmLabel = QStringLiteral("Restore and close Nolvex");
        request.danger = true;
        // The path is copied out here because the reference to it belongs to the picker's
        // callback, and the answer may come later.
        askToConfirm(*container, self, request, [self, container, done, path = *path](bool yes) {
          if (!yes) {
            done();
            return;
          }
          restoreFromArchive(
              *container, path, {}, [self, container, done](const RestoreOutcome& outcome) {
                const EndProcess end = container->read(endProcessProvider);
                switch (outcome.kind) {
                  case RestoreOutcome::Kind::refused:
                    // Checked before anything stopped: the planner runs on as it was.
                    if (self) self->say(outcome.message);
                    done();
                    return;
                  case RestoreOutcome::Kind::restored:
                    end(0);
                    return;
                  case RestoreOutcome::Kind::failedAfterClose:
                    // The database is closed for good in this run; the next start opens the files
                    // that were put back.
                    if (!self) {
                      // With the section gone there is nowhere to show the message, so the process
                      // ends at once instead of after the notice.
                      end(1);
                      return;
                    }
                    self->say(outcome.message, kUnfinishedRestoreNoticeMs);
                    // The timer is tied to the application object, so closing the settings within
                    // the five seconds cannot keep the process from ending.
                    QTimer::singleShot(kUnfinishedRestoreNoticeMs, QCoreApplication::instance(),
                                       [end] { end(1); });
                    return;
                }
              });
        });
      });
}

// The wipe is reached in two ways, at once or after a backup, and both need the section to be
// still there. Each way out calls done, so the button works again after a cancel or a failure.
void LocalDataSection::_confirmReset(std::function<void()> done) {
  QPointer<LocalDataSection> self(this);
  Container* container = &container_;
  askResetChoice(container_, this, [self, container, done](std::optional<ResetChoice> choice) {
    // An empty answer counts as a cancel.
    if (!self || !choice || *choice == ResetChoice::cancel) {
      done();
      return;
    }
    if (*choice == ResetChoice::deleteNow) {
      self->wipeEverything();
      done();
      return;
    }
    // A backup first: only a written archive lets the deleting go on.
    BackupService::exportBackup(backupContextOf(*container), QCoreApplication::instance(),
                                [self, done](const SavedBackup& saved) {
                                  // An error is printed and said, and an empty value ends the run
                                  // quietly. If the settings closed while the archive was being
                                  // written, the archive stays and nothing is deleted.
                                  if (!saved) {
                                    printDiagnostic(QStringLiteral("could not save the backup"),
                                                    saved.error());
                                    if (self) self->say(couldntSaveMessage(saved.error()));
                                  } else if (saved.value() && self) {
                                    self->wipeEverything();
                                  }
                                  done();
                                });
  });
}

// Wipes first, then refreshes, then closes the settings. A failed wipe returns before the last
// two, so the panel stays open to show the reason.
void LocalDataSection::wipeEverything() {
  auto folders = container_.read(appFoldersProvider);
  const Status wiped = container_.read(taskRepositoryProvider)->imports().wipeAllData(*folders);
  if (!wiped) {
    printDiagnostic(QStringLiteral("could not reset the data"), wiped.error());
    say(QStringLiteral("Couldn't reset — ") + wiped.error());
    return;
  }
  // Only a cell already in use can hold an answer from before the wipe; one that is not alive has
  // nothing to refresh.
  if (container_.isAlive(hasAnyBlocksProvider)) container_.refresh(hasAnyBlocksProvider);
  // This comes last because closing the settings may take the section with it, and nothing after
  // it touches a member.
  container_.set(settingsOpenProvider, false);
}

}  // namespace nolvex
