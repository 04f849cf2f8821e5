/*
 * Derives the timer's readings from stored moments and the time passed in, without reading a clock
 * or changing state.
 */
#include "state/focus/TimerState.h"

#include <algorithm>

namespace nolvex {

std::chrono::milliseconds TarpinTimerState::elapsedAt(const QDateTime& t) const {
  if (status != TimerStatus::Running || !runStartedAt) return elapsed;
  // With 60000 ms banked and a run begun 5000 ms before t, this gives 65000.
  return elapsed + std::chrono::milliseconds(std::max<qint64>(0, runStartedAt->msecsTo(t)));
}

std::optional<std::chrono::milliseconds> TarpinTimerState::phaseRemainingAt(
    const QDateTime& t) const {
  if (!phaseEndsAt) return std::nullopt;
  return std::chrono::milliseconds(std::max<qint64>(0, t.msecsTo(*phaseEndsAt)));
}

}  // namespace nolvex
