#pragma once
// Rows the timeline tests write straight into the database: a planned task titled by its id.

#include <QDateTime>
#include <QString>

#include "data/tables/TaskBlocks.h"

namespace nolvex::testing {

// An upcoming blue task on the lane from start to end, planned for that length, created at start.
TaskBlocksCompanion plannedTaskRow(const QString& id, const QString& lane, const QDateTime& start,
                                   const QDateTime& end);

}  // namespace nolvex::testing
