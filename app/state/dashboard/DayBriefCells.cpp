#include "state/dashboard/DayBriefCells.h"

#include <memory>

#include "core/Clock.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/TaskCells.h"

namespace nolvex {

namespace {

constexpr std::chrono::seconds kTickInterval{30};

// The time now at once and then every 30 seconds, not aligned to the clock's minutes.
const StreamCell<QDateTime> minuteTickProvider{
    "minuteTickProvider", [](Ref& ref, Emitter<QDateTime> out) {
      auto timers = ref.read(alertTimersProvider);
      auto clock = ref.read(clockProvider);
      auto pending = std::make_shared<std::unique_ptr<PendingTimer>>();
      auto tick = std::make_shared<std::function<void()>>();
      *tick = [out, timers, clock, pending, weakTick = std::weak_ptr(tick)] {
        out.value(clock->now());
        *pending = timers->start(kTickInterval, [weakTick] {
          if (auto again = weakTick.lock()) (*again)();
        });
      };
      (*tick)();
      ref.onDispose([tick, pending]() mutable {
        pending->reset();
        tick.reset();
      });
    }};

}  // namespace

const Family<Cell<QList<DayBrief>>, BriefSlot> dayBriefsProvider{
    "dayBriefsProvider", [](Ref& ref, const BriefSlot& slot) {
      const auto& tasks = ref.watch(allBlocksProvider);
      const auto& tick = ref.watch(minuteTickProvider);
      const QDateTime now = tick.hasValue() ? tick.value() : ref.read(clockProvider)->now();
      QList<DayBrief> cards = buildDayBriefs(tasks.hasValue() ? tasks.value() : TaskBlocks{}, now);
      cards.removeIf([slot](const DayBrief& card) { return card.slot != slot; });
      return cards;
    }};

}  // namespace nolvex
