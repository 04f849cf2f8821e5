/*
 * Passes the one-second interval to emitNowEvery, which feeds the cell for as long as it is
 * watched.
 */
#include "state/timeline/TimelineClock.h"

#include "core/ClockTicks.h"

namespace nolvex {

const StreamCell<QDateTime> timelineClockProvider{
    "timelineClockProvider",
    [](Ref& ref, Emitter<QDateTime> out) { emitNowEvery(ref, out, kTimelineClockTickMs); },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
