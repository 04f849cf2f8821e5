#pragma once
// A stream cell's body that gives the clock's time at once and then every interval, on the
// replaceable alert timers so tests fire the ticks by hand.

#include <QDateTime>
#include <chrono>

#include "core/cells/Cells.h"

namespace nolvex {

// Emits the time now, then again each `interval` after the last, until the cell is disposed.
void emitNowEvery(Ref& ref, Emitter<QDateTime> out, std::chrono::seconds interval);

}  // namespace nolvex
