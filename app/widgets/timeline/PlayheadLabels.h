#pragma once
// The texts of the playhead's pill: the precise time while the handle is held, the clock with the
// running task's progress while the pill is open.

#include <QDateTime>
#include <QString>
#include <optional>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

// The clock with seconds, and above 2 px per second "." and the tenth of the second.
QString precisePlayheadLabel(const QDateTime& now, double pixelsPerSecond);
// The clock with seconds, and for a running task with a planned length " · " and its percentage.
QString openPlayheadLabel(const QDateTime& now, const TaskBlock* running);

}  // namespace nolvex
