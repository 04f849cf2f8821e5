/*
 * Reads the tick first and asks the clock only while the tick provider holds no value yet.
 */
#include "widgets/hero/HeroNow.h"

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "state/focus/TimerNotifier.h"

namespace nolvex {

QDateTime heroNow(Container& container) {
  const auto& tick = container.read(timerTickProvider);
  if (tick.hasValue()) return tick.value();
  return container.read(clockProvider)->now();
}

}  // namespace nolvex
