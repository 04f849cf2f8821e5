#pragma once
// The process-wide choice between the 24-hour clock and the 12-hour clock without am/pm mark.

namespace nolvex {

// Off (24-hour clock) until the application shell sets it from the user's preference. Read and
// written on the interface thread only.
bool use12HourClock();
void setUse12HourClock(bool on);

}  // namespace nolvex
