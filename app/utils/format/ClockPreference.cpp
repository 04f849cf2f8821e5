#include "utils/format/ClockPreference.h"

namespace nolvex {
namespace {

bool twelveHourClock = false;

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
