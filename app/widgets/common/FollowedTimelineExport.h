#pragma once
// The timeline export as a user starts it: the tasks read and the file made on workers, with the
// progress card over the window while the file is made, and "Cancel" stopping it with nothing
// written (the outcome is then that of a cancelled save dialog).

#include <QFuture>

#include "models/export/ExportService.h"

class QWidget;

namespace nolvex {

class Container;

QFuture<SavedExport> exportTimelineFollowed(Container& container, QWidget* from,
                                            ExportFormat format);

}  // namespace nolvex
