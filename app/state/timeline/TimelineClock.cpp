#include "state/timeline/TimelineClock.h"

#include <QTimer>

#include "state/Clock.h"

namespace nolvex {

const StreamCell<QDateTime> timelineClockProvider{
    "timelineClockProvider",
    [](Ref& ref, Emitter<QDateTime> out) {
      std::shared_ptr<const Clock> clock = ref.watch(clockProvider);
      out.value(clock->now());
      auto* timer = new QTimer();
      timer->setInterval(kTimelineClockTickMs);
      QObject::connect(timer, &QTimer::timeout, [clock, out] { out.value(clock->now()); });
      timer->start();
      ref.onDispose([timer] { delete timer; });
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
