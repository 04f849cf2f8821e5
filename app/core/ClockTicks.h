#pragma once
// The feed of a ticking clock cell: the planner's "now" at once, then at every interval.

#include <QDateTime>

#include "core/cells/Cells.h"

namespace nolvex {

// The timer runs only while the cell lives; its disposal stops it.
void emitNowEvery(Ref& ref, const Emitter<QDateTime>& out, int intervalMs);

}  // namespace nolvex
