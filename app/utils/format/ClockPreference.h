#pragma once
// The process-wide choice between the 24-hour clock and the 12-hour clock without am/pm mark.

namespace nolvex {

// The two ways a clock time can be shown, for text built away from the interface thread.
enum class ClockCycle { twentyFourHour, twelveHour };

// Off (24-hour clock) until the application shell sets it from the user's preference. Written on
// the interface thread; read on any thread (tool answers are written on workers too).
bool use12HourClock();
void setUse12HourClock(bool on);
// The current choice as a value to hand to work that runs elsewhere.
ClockCycle currentClockCycle();

}  // namespace nolvex
