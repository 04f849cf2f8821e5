/*
 * Runs the dialogs, archive writing and restores behind one pattern: check what the context
 * offers, do the file work on a worker, answer the receiver. runBackupWork carries the work over
 * and turns exceptions into failures, and deliverBackupAnswer stops whatever a receiver throws.
 * Exporting goes from the save dialog to writeBackupTo. Restoring goes through prepareRestore and
 * then commitRestore, with the staged restore passed between them by the caller, or through
 * restoreBackup in one go. A missing folder or dialog is answered directly, before the call
 * returns.
 */
#include "state/backup/BackupService.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "core/Diagnostics.h"
#include "platform/AppFolders.h"
#include "platform/FilePicker.h"
#include "utils/backup/BackupArchive.h"
#include "utils/backup/StagedRestore.h"

namespace nolvex {

namespace {

const QString kBackupOpenTitle = QStringLiteral("Choose a Nolvex backup");

// Hands an answer to the caller's receiver; what the receiver throws stops there.
template <class T>
void deliverBackupAnswer(const std::function<void(const T&)>& done, const T& answer) {
  try {
    done(answer);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("a backup's receiver failed"), QString::fromUtf8(error.what()));
  } catch (...) {
    printDiagnostic(QStringLiteral("a backup's receiver failed"), QStringLiteral("unknown error"));
  }
}

// Runs work on a worker and hands its outcome to done on the receiver's thread, while the
// receiver lives; an exception thrown by the work becomes its failure.
template <class T>
void runBackupWork(QObject* receiver, std::function<T()> work, std::function<void(const T&)> done) {
  // The watcher belongs to the receiver, so destroying the receiver drops the answer but does not
  // stop the work. The work must therefore own all it uses.
  auto* watcher = new QFutureWatcher<T>(receiver);
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, done = std::move(done)] {
                     watcher->deleteLater();
                     // The result is read before deliverBackupAnswer enters its try block, so an
                     // exception stored in the future would escape here; the worker below catches
                     // its own for that reason.
                     deliverBackupAnswer(done, watcher->result());
                   });
  watcher->setFuture(QtConcurrent::run([work = std::move(work)]() -> T {
    try {
      return work();
    } catch (const std::exception& error) {
      // T has to be a result type with a static failure that takes a text.
      return T::failure(QString::fromUtf8(error.what()));
    } catch (...) {
      return T::failure(QStringLiteral("unknown error"));
    }
  }));
}

Result<QString> backupSupportFolder(const BackupContext& context) {
  if (!context.folders) return Result<QString>::failure(QStringLiteral("no application folders"));
  return context.folders->applicationSupport();
}

}  // namespace

QString BackupService::_stamp(const QDateTime& now) {
  // The date is taken after the change to local time: 23:30 UTC on 2024-03-01 gives "2024-03-02"
  // in a zone two hours ahead.
  return now.toLocalTime().date().toString(Qt::ISODate);
}

void BackupService::writeBackupTo(const QString& folder, const QString& path,
                                  const BackupLayout& layout, QObject* receiver,
                                  std::function<void(const Status&)> done) {
  runBackupWork<Status>(
      receiver,
      [folder, path, layout] {
        return BackupArchive::write(folder, layout, ArchiveScope::whole, path);
      },
      std::move(done));
}

void BackupService::exportBackup(const BackupContext& context, QObject* receiver,
                                 std::function<void(const SavedBackup&)> done) {
  // The folder is resolved before the dialog opens, so the user is not asked for a place when
  // there is nothing to archive.
  const Result<QString> support = backupSupportFolder(context);
  if (!support) {
    deliverBackupAnswer(done, SavedBackup::failure(support.error()));
    return;
  }
  if (!context.picker) {
    deliverBackupAnswer(done, SavedBackup::failure(QStringLiteral("no save dialog")));
    return;
  }
  const SaveDialogRequest request{QString::fromLatin1(kDialogTitle),
                                  QStringLiteral("nolvex-backup-") + _stamp(context.now) +
                                      QStringLiteral(".zip"),
                                  QString::fromLatin1(kExtension)};
  context.picker->saveFile(
      request, [receiver = QPointer<QObject>(receiver), folder = *support, layout = context.layout,
                done = std::move(done)](const QString& path) {
        // The dialog's answer may come after the receiver is gone, and the guarded pointer shows
        // that; no archive is started then.
        if (!receiver) return;
        if (path.isEmpty()) {
          // A cancelled dialog is a success without a path, which lets callers tell it from a
          // failed write.
          deliverBackupAnswer(done, SavedBackup::success(std::nullopt));
          return;
        }
        // Turns the plain status into the chosen path or the error. done is called without a guard
        // here because runBackupWork already delivers this callback through one.
        writeBackupTo(folder, path, layout, receiver, [path, done](const Status& written) {
          done(written ? SavedBackup::success(path) : SavedBackup::failure(written.error()));
        });
      });
}

void BackupService::pickBackupFile(const std::shared_ptr<FilePicker>& picker,
                                   std::function<void(const std::optional<QString>&)> done) {
  using Picked = std::optional<QString>;
  // A missing picker looks the same to the caller as a cancelled dialog.
  if (!picker) {
    deliverBackupAnswer<Picked>(done, std::nullopt);
    return;
  }
  picker->openFiles(OpenDialogRequest{kBackupOpenTitle, {QString::fromLatin1(kExtension)}, false},
                    [done = std::move(done)](const QStringList& paths) {
                      // Only the first path counts, and an empty one is treated as no choice.
                      const bool chosen = !paths.isEmpty() && !paths.first().isEmpty();
                      deliverBackupAnswer<Picked>(done, chosen ? Picked(paths.first()) : std::nullopt);
                    });
}

void BackupService::prepareRestore(const BackupContext& context, const QString& archivePath,
                                   QObject* receiver,
                                   std::function<void(const PreparedRestore&)> done,
                                   const RestoreWatch& watch) {
  const Result<QString> support = backupSupportFolder(context);
  if (!support) {
    deliverBackupAnswer(done, PreparedRestore::failure(support.error()));
    return;
  }
  runBackupWork<PreparedRestore>(
      receiver,
      [archivePath, folder = *support, layout = context.layout, watch] {
        auto staged = StagedRestore::prepare(archivePath, folder, layout, std::nullopt, watch);
        if (!staged) return PreparedRestore::failure(staged.error());
        // Shared ownership lets the receiver keep the staged restore from an answer it sees by
        // const reference, and lets commitRestore capture it in a std::function, which needs a
        // copyable callable.
        return PreparedRestore::success(std::shared_ptr<StagedRestore>(std::move(staged).value()));
      },
      std::move(done));
}

void BackupService::commitRestore(std::shared_ptr<StagedRestore> staged, QObject* receiver,
                                  std::function<void(const Status&)> done) {
  runBackupWork<Status>(
      receiver,
      [staged = std::move(staged)] {
        // A null pointer is answered as a failure on the receiver's thread, like any other outcome
        // of the commit.
        if (!staged) return Status::failure(QStringLiteral("nothing is staged"));
        return staged->commit();
      },
      std::move(done));
}

void BackupService::restoreBackup(const BackupContext& context, const QString& archivePath,
                                  QObject* receiver, std::function<void(const Status&)> done) {
  const Result<QString> support = backupSupportFolder(context);
  if (!support) {
    deliverBackupAnswer(done, Status::failure(support.error()));
    return;
  }
  // Staging and commit share one worker run, so the commit follows at once. No watch is passed, so
  // this path reports no progress and offers no way to stop it.
  runBackupWork<Status>(
      receiver,
      [archivePath, folder = *support, layout = context.layout] {
        auto staged = StagedRestore::prepare(archivePath, folder, layout);
        if (!staged) return Status::failure(staged.error());
        return (*staged)->commit();
      },
      std::move(done));
}

}  // namespace nolvex
