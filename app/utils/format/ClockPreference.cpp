/*
 * Holds the choice in one atomic flag, so a thread may read it while another sets it.
 */
#include "utils/format/ClockPreference.h"

#include <atomic>

namespace nolvex {
namespace {

std::atomic<bool> twelveHourClock = false;

}  // namespace

bool use12HourClock() {
  return twelveHourClock;
}

void setUse12HourClock(bool on) {
  twelveHourClock = on;
}

ClockCycle currentClockCycle() {
  return twelveHourClock ? ClockCycle::twelveHour : ClockCycle::twentyFourHour;
}

}  // namespace nolvex
