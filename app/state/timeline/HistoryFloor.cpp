/*
 * Works out the earliest instant the timeline may reach from two watched sources, the show-up days
 * and the earliest live task start. historyFloorFor holds the rule and reads no cells. The last
 * cell feeds it and runs again when either source changes.
 */
#include "state/timeline/HistoryFloor.h"

#include "data/DatabaseProvider.h"
#include "data/WatchCell.h"
#include "models/schedule/ShowUpDays.h"
#include "state/settings/AppStatsCells.h"
#include "state/timeline/TimelineQueries.h"

namespace nolvex {
namespace {

constexpr std::chrono::seconds kFloorMargin{14 * 86400};

}  // namespace

std::optional<Instant> historyFloorFor(const std::optional<QDate>& firstShowUpDay,
                                       const std::optional<QDateTime>& earliestStart) {
  std::optional<QDate> base = firstShowUpDay;
  if (earliestStart) {
    const QDate startDay = earliestStart->toLocalTime().date();
    const Instant start = instantFrom(*earliestStart);
    // The exact start is compared with the show-up day's local midnight: with a first day of 10
    // March, a task at 09:00 that day keeps the 10th, and one at 23:00 on the 9th moves the base
    // to the 9th.
    if (!base || start < startOfLocalDay(*base)) base = startDay;
  }
  if (!base) return std::nullopt;
  // A base of 20 March gives 6 March 00:00, or an hour off if the clocks change in between.
  return startOfLocalDay(*base) - kFloorMargin;
}

const StreamCell<std::optional<QDateTime>> earliestBlockStartProvider{
    "earliestBlockStartProvider",
    [](Ref& ref, Emitter<std::optional<QDateTime>> out) {
      std::shared_ptr<AppDatabase> db = ref.watch(databaseProvider);
      watchIntoCell<std::optional<QDateTime>>(
          ref, *db, {QStringLiteral("task_blocks")}, [db] { return selectEarliestBlockStart(*db); },
          std::move(out));
    },
    CellOptions{.autoDispose = true}};

const Cell<std::optional<Instant>> timelineHistoryFloorProvider{
    "timelineHistoryFloorProvider",
    [](Ref& ref) {
      const auto& stats = ref.watch(appStatsProvider);
      std::optional<QDate> firstDay;
      if (stats.hasValue() && stats.value()) {
        const QList<QDate> days = ShowUpDays::decode(stats.value()->showUpDaysJson);
        // Counts on decode giving the oldest day first.
        if (!days.isEmpty()) firstDay = days.front();
      }
      const auto& earliest = ref.watch(earliestBlockStartProvider);
      return historyFloorFor(firstDay, earliest.hasValue() ? earliest.value() : std::nullopt);
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
