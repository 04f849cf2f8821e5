#pragma once
// Starting an export from the application: the save dialog, the clock and the repository of the
// running planner, and the diagnostic line when it fails.

#include <QFuture>

#include "models/export/ExportService.h"

namespace nolvex {

class Container;

// The host's file picker, the clock's "now" and the user's 12/24-hour choice.
ExportContext exportContextOf(Container& container);

// Exports every task that is not deleted in the format and stamps the export once a file was
// written; follow, when given, follows the making of the file. Shows nothing; a failure prints
// its diagnostic line.
QFuture<SavedExport> runTimelineExport(Container& container, ExportFormat format,
                                       ExportFollow follow = {});

}  // namespace nolvex
