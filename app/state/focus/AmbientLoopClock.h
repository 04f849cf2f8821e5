#pragma once
// The repeating timers of the ambient sound's looping player, replaceable so that tests step them.

#include <chrono>
#include <functional>
#include <memory>

#include "state/notifications/AlertTimers.h"

namespace nolvex {

class AmbientLoopClock {
 public:
  virtual ~AmbientLoopClock() = default;
  // Calls tick on the main loop after every interval until the handle is dropped.
  virtual std::unique_ptr<PendingTimer> every(std::chrono::milliseconds interval,
                                              std::function<void()> tick) = 0;
};

// Repeating QTimers of the main loop.
class QtAmbientLoopClock final : public AmbientLoopClock {
 public:
  std::unique_ptr<PendingTimer> every(std::chrono::milliseconds interval,
                                      std::function<void()> tick) override;
};

}  // namespace nolvex
