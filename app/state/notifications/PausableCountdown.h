#pragma once
// A countdown that can be paused and resumed, reading time from the clock cell and firing through
// the alert timers: an alert card's life.

#include <chrono>
#include <functional>
#include <memory>

#include "state/notifications/AlertTimers.h"

namespace nolvex {

class Clock;
class Container;

class PausableCountdown {
 public:
  // Starts running at once; onDone runs once, when the whole duration has run.
  PausableCountdown(Container& container, std::chrono::milliseconds duration,
                    std::function<void()> onDone);

  void pause();
  void resume();
  // Stops for good: onDone will not run.
  void stop();
  bool isRunning() const { return pending_ != nullptr; }
  // The part of the duration used up, 0 to 1.
  double usedFraction() const;

 private:
  std::chrono::milliseconds remainingNow() const;

  std::shared_ptr<const Clock> clock_;
  std::shared_ptr<AlertTimers> timers_;
  std::chrono::milliseconds duration_;
  std::chrono::milliseconds remaining_;  // as of the last pause or resume
  qint64 resumedAtMs_ = 0;
  std::function<void()> onDone_;
  std::unique_ptr<PendingTimer> pending_;
};

}  // namespace nolvex
