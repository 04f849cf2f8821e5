#pragma once
// One-shot timers of the alert machinery (snoozes, card lifetimes), replaceable so that tests can
// run them on a fake clock.

#include <chrono>
#include <functional>
#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

// A timer that has not fired yet; dropping it cancels it.
class PendingTimer {
 public:
  virtual ~PendingTimer() = default;
};

class AlertTimers {
 public:
  virtual ~AlertTimers() = default;
  // Calls fire once after the delay, on the main event loop, unless the handle is dropped first.
  virtual std::unique_ptr<PendingTimer> start(std::chrono::milliseconds delay,
                                              std::function<void()> fire) = 0;
};

class QtAlertTimers final : public AlertTimers {
 public:
  std::unique_ptr<PendingTimer> start(std::chrono::milliseconds delay,
                                      std::function<void()> fire) override;
};

extern const Cell<std::shared_ptr<AlertTimers>> alertTimersProvider;

}  // namespace nolvex
