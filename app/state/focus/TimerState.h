#pragma once
// The focus timer's value: whether it runs, the focus time banked so far and the pomodoro phase.

#include <QDateTime>
#include <chrono>
#include <optional>

#include "models/shell/ShellEnums.h"

namespace nolvex {

struct TarpinTimerState {
  TimerStatus status = TimerStatus::Idle;
  std::optional<QDateTime> runStartedAt;  // set only while running
  std::chrono::milliseconds elapsed{0};   // focus time of the session's finished runs
  std::optional<QDateTime> sessionStartedAt;
  std::optional<PomodoroPhase> phase;
  std::optional<QDateTime> phaseEndsAt;

  // The focus time at t; a clock set back before the run began adds nothing rather than less.
  std::chrono::milliseconds elapsedAt(const QDateTime& t) const;
  // Time left in the phase at t, never below zero; none without a phase end.
  std::optional<std::chrono::milliseconds> phaseRemainingAt(const QDateTime& t) const;

  bool operator==(const TarpinTimerState&) const = default;
};

}  // namespace nolvex
