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
// stamp that fails is printed as a diagnostic: the file is saved all the same. The window never
// waits on the reading or the writing: for JSON the tasks are read on the worker that writes the
// file once a path was chosen, so the whole history is never held and the progress covers all
// of it; for the formats that order or group the whole list they are read on a worker before the
// save dialog opens, and the file is made on one after.
QFuture<SavedExport> exportTimeline(std::shared_ptr<ExportRecords> records,
                                    const ExportContext& context, ExportFormat format);

}  // namespace nolvex
