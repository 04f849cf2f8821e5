#pragma once
// The timeline export as its entry points run it: read the tasks, save them in a format through
// the save dialog, and stamp the export once a file was written.

#include <QFuture>
#include <memory>

#include "models/export/ExportService.h"

namespace nolvex {

class ExportRecords;

// The saved path, nothing when cancelled, or the failure of the read or the write; the stamp is
// recorded on the application's thread (where the database lives) before the future finishes. A
// stamp that fails is printed as a diagnostic: the file is saved all the same. The place is asked
// first; the tasks are then read on the worker that writes the file (for JSON a run at a time, so
// a whole history is never held), and the window never waits on either. A read that fails
// writes no file.
QFuture<SavedExport> exportTimeline(std::shared_ptr<ExportRecords> records,
                                    const ExportContext& context, ExportFormat format);

}  // namespace nolvex
