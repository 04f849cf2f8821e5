/*
 * Emits the clock's time and then starts a one-shot timer that runs the same step again, so ticks
 * follow one another in a chain until disposal drops the pending handle.
 */
#include "state/notifications/NowTicks.h"

#include <functional>
#include <memory>

#include "core/Clock.h"
#include "state/notifications/AlertTimers.h"

namespace nolvex {

void emitNowEvery(Ref& ref, Emitter<QDateTime> out, std::chrono::seconds interval) {
  auto timers = ref.read(alertTimersProvider);
  auto clock = ref.read(clockProvider);
  auto pending = std::make_shared<std::unique_ptr<PendingTimer>>();
  auto tick = std::make_shared<std::function<void()>>();
  *tick = [out, timers, clock, pending, interval, weakTick = std::weak_ptr(tick)] {
    out.value(clock->now());
    *pending = timers->start(interval, [weakTick] {
      // The step holds itself only weakly, since a strong pointer would be a cycle that never
      // frees it; the dispose handler keeps it alive.
      if (auto again = weakTick.lock()) (*again)();
    });
  };
  (*tick)();
  ref.onDispose([tick, pending]() mutable {
    pending->reset();
    tick.reset();
  });
}

}  // namespace nolvex
