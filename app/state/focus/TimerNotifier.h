#pragma once
// The focus timer: one session at a time, kept as a growing "Focus session" task on the timeline,
// with the ambient sound and, when switched on, pomodoro work phases and breaks.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "data/tables/AppStats.h"
#include "state/focus/TimerState.h"
#include "state/notifications/AlertTimers.h"

namespace nolvex {

class AmbientSoundEngine;
class PomodoroNotifier;

struct TimerStopResult {
  std::chrono::milliseconds focusTime{0};
  QDateTime stoppedAt;
  std::optional<QDateTime> sessionStartedAt;
};

class TimerNotifier final : public StateNotifier<TarpinTimerState> {
 public:
  // The session task's end is kept this far ahead of the present.
  static constexpr qint64 kLeadSeconds = 30;
  static constexpr std::chrono::seconds kGrowthEvery{10};
  // Sessions with less focus time than this are thrown away on stop.
  static constexpr std::chrono::seconds kShortestSession{60};

  explicit TimerNotifier(Container& container);
  ~TimerNotifier() override;

  // Starts a session, or resumes a paused one; nothing while running.
  void start();
  void pause();
  TimerStopResult stop();

 private:
  // One-shot timers re-armed after each step, so each periodic step can be cancelled at once.
  void armRepeating(std::unique_ptr<PendingTimer>& slot, void (TimerNotifier::*step)());
  void firstStart(quint64 generation);
  void beginWorkPhase(std::chrono::minutes length);
  void onWorkPhaseElapsed();
  void onBreakPhaseElapsed();
  void grow();
  void keepAlive();
  void extendSession();
  std::optional<AppStat> appStats();
  QDateTime now() const;

  Container& container_;
  std::shared_ptr<AmbientSoundEngine> engine_;
  std::shared_ptr<PomodoroNotifier> pomodoro_;
  std::shared_ptr<AlertTimers> timers_;
  std::unique_ptr<PendingTimer> growthTick_;
  std::unique_ptr<PendingTimer> phaseTimer_;
  std::unique_ptr<PendingTimer> pauseKeepAlive_;
  std::optional<QString> sessionTaskId_;
  // Raised by every stop: a first start that resumes after a wait and finds it changed belongs to
  // a session already ended, so it leaves the newer state, and the sound, alone.
  quint64 generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierCell<TimerNotifier> timerProvider;
// The current local time at once, then every second, for views that redraw the timer.
extern const StreamCell<QDateTime> timerTickProvider;

}  // namespace nolvex
