/*
 * Emits a first reading synchronously, then leaves the rest to a QTimer.
 */
#include "core/ClockTicks.h"

#include <QTimer>

#include "core/Clock.h"

namespace nolvex {

void emitNowEvery(Ref& ref, const Emitter<QDateTime>& out, int intervalMs) {
  std::shared_ptr<const Clock> clock = ref.watch(clockProvider);
  out.value(clock->now());
  auto* timer = new QTimer();
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, [clock, out] { out.value(clock->now()); });
  timer->start();
  // The timer has no parent, so nothing else would delete it.
  ref.onDispose([timer] { delete timer; });
}

}  // namespace nolvex
