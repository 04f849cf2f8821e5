#include "state/dashboard/DayBriefCells.h"


#include "core/Clock.h"
#include "state/notifications/NowTicks.h"
#include "state/repository/RepositoryFeeds.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

constexpr std::chrono::seconds kTickInterval{30};

// The time now at once and then every 30 seconds, not aligned to the clock's minutes.
const StreamCell<QDateTime> minuteTickProvider{
    "minuteTickProvider",
    [](Ref& ref, Emitter<QDateTime> out) { emitNowEvery(ref, std::move(out), kTickInterval); }};

// The live scheduled tasks meeting that day or the next: every task a brief of the day can name.
const Family<StreamCell<TaskBlocks>, QDate> twoDaysFromProvider{
    "twoDaysFromProvider",
    [](Ref& ref, Emitter<TaskBlocks> out, const QDate& day) {
      feedFromWatch<TaskBlocks, TaskBlocks>(
          ref, out,
          [day](TaskRepository& repository, WatchReceiver<TaskBlocks> receiver) {
            return repository.tasks().watchRange(day.startOfDay(), day.addDays(2).startOfDay(),
                                                 std::move(receiver));
          },
          keepAsIs);
    },
    CellOptions{.autoDispose = true}};

}  // namespace

const Family<Cell<QList<DayBrief>>, BriefSlot> dayBriefsProvider{
    "dayBriefsProvider", [](Ref& ref, const BriefSlot& slot) {
      const auto& tick = ref.watch(minuteTickProvider);
      const QDateTime now = tick.hasValue() ? tick.value() : ref.read(clockProvider)->now();
      const auto& tasks = ref.watch(twoDaysFromProvider(now.date()));
      QList<DayBrief> cards = buildDayBriefs(tasks.hasValue() ? tasks.value() : TaskBlocks{}, now);
      cards.removeIf([slot](const DayBrief& card) { return card.slot != slot; });
      return cards;
    }};

}  // namespace nolvex
