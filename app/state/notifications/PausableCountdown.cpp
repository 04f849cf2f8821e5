/*
 * Counts down with a one-shot timer for the time left: pausing drops the timer and stores the
 * rest, resuming starts a new one for it. A pending handle means the countdown is running.
 */
#include "state/notifications/PausableCountdown.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/cells/Container.h"

namespace nolvex {

PausableCountdown::PausableCountdown(Container& container, std::chrono::milliseconds duration,
                                     std::function<void()> onDone)
    : clock_(container.read(clockProvider)),
      timers_(container.read(alertTimersProvider)),
      duration_(duration),
      remaining_(duration),
      onDone_(std::move(onDone)) {
  resume();
}

void PausableCountdown::pause() {
  if (!pending_) return;
  // Must be read before the handle is dropped. With 8000 ms left and 3000 ms run since resuming,
  // 5000 is stored.
  remaining_ = remainingNow();
  pending_.reset();
}

void PausableCountdown::resume() {
  if (pending_ || !onDone_) return;
  resumedAtMs_ = clock_->now().toMSecsSinceEpoch();
  pending_ = timers_->start(remaining_, [this] {
    remaining_ = std::chrono::milliseconds(0);
    // Moved to a local and called last, so the callback may destroy this countdown, and a later
    // resume finds no callback and does nothing.
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    pending_.reset();
    done();
  });
}

void PausableCountdown::stop() {
  pause();
  onDone_ = nullptr;
}

double PausableCountdown::usedFraction() const {
  if (duration_.count() <= 0) return 1.0;
  const double left = static_cast<double>(remainingNow().count()) / duration_.count();
  // With 5000 of 8000 ms left this gives 0.375; the clamp covers a clock that was set back.
  return std::clamp(1.0 - left, 0.0, 1.0);
}

std::chrono::milliseconds PausableCountdown::remainingNow() const {
  if (!pending_) return remaining_;
  const qint64 ran = clock_->now().toMSecsSinceEpoch() - resumedAtMs_;
  return std::max(std::chrono::milliseconds(0), remaining_ - std::chrono::milliseconds(ran));
}

}  // namespace nolvex
