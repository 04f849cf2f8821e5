#pragma once
// The restore of a backup archive in the running planner: checked and staged while everything
// still runs, then the background work stopped, the database closed and the staged files moved
// into place. The caller ends the process with the outcome.

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "state/backup/BackupService.h"

namespace nolvex {

class Container;

// The host's file picker, the application folders, the planner's backup layout and now.
BackupContext backupContextOf(Container& container);

struct RestoreOutcome {
  enum class Kind {
    // The archive was refused before anything stopped; the planner runs on unchanged.
    refused,
    // The files are in place; the database stays closed and the run must end (code 0).
    restored,
    // The database was closed but the files could not be moved; everything was put back as it
    // was, and the run must end (code 1) so that the next start opens them again.
    failedAfterClose,
  };
  Kind kind;
  // The sentence to show for refused and failedAfterClose.
  QString message;
};

inline constexpr const char* kRestoreUnfinishedMessage =
    "Couldn't finish restoring — nothing was changed. Nolvex will close; open it again.";

// Answers done once on the application's thread, whatever becomes of the view that asked;
// progress hears there the share of the archive unpacked so far (0 to 1). Setting the flag it
// returns stops the unpacking, and the restore is refused as cancelled; the end of the run sets
// it too, so that quitting never waits for a whole archive. Once the files are being moved into
// place the flag no longer counts.
std::shared_ptr<std::atomic_bool> restoreFromArchive(
    Container& container, const QString& archivePath, std::function<void(double share)> progress,
    std::function<void(const RestoreOutcome&)> done);

// Finishes, or puts back, a restore that an earlier run was killed in the middle of moving into
// place, and removes what such runs left beside the folder; call it before anything reads the
// folder.
void finishInterruptedRestores(Container& container);

}  // namespace nolvex
