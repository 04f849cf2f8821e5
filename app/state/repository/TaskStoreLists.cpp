/*
 * Answers narrow questions about tasks: which lanes are shared, which tasks fit a list's filter
 * and how many a day holds. Filtering and day counting are left to the database, while the missed
 * and waiting totals come from the habit store. A failed read ends the method with its error, so
 * no half-filled answer goes out.
 */
#include <algorithm>

#include "data/AppDatabase.h"
#include "models/task/ClanTimelines.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

Result<QStringList> TaskStore::sharedLaneIds() {
  auto lanes = db_->getAllTracks();
  if (!lanes) return Result<QStringList>::failure(lanes.error());
  return Result<QStringList>::success(sharedLaneIdsOf(*lanes));
}

QStringList TaskStore::sharedLaneIdsOf(const Tracks& lanes) {
  QStringList shared;
  for (const Track& lane : lanes) {
    // Keeps the order of the lanes and adds an id once, even if two lanes carry it.
    if (ClanTimelines::isShared(lane) && !shared.contains(lane.id)) shared << lane.id;
  }
  return shared;
}

Result<TaskLines> TaskStore::listLines(bool scheduled, const std::optional<QDateTime>& from,
                                       const std::optional<QDateTime>& to,
                                       std::optional<BlockState> state, qint64 limit) {
  TaskListFilter filter;
  filter.unscheduled = !scheduled;
  filter.endingFrom = from;
  filter.startingUntil = to;
  if (state) {
    filter.stateName = BlockStateX::name(*state);
    // A stored name that is no state's reads as the fallback state.
    if (kBlockStateNames.fallback == *state) {
      // Handing over the known names lets the filter also take rows whose stored name is none of
      // them; for any other state this list stays empty.
      for (BlockState each : kBlockStateNames.values()) {
        filter.orNoneOf << BlockStateX::name(each);
      }
    }
  }
  return db_->listTaskLines(filter, limit);
}

Result<TaskStore::TaskDayCounts> TaskStore::dayCounts(const QDateTime& dayStart,
                                                      const QDateTime& dayEnd) {
  using Outcome = Result<TaskDayCounts>;
  auto meeting = db_->countTasksMeetingDay(dayStart, dayEnd);
  if (!meeting) return Outcome::failure(meeting.error());
  // Missed and waiting tasks may lie anywhere in the history: their counts are kept.
  auto missed = repository_.habits().missedCount();
  if (!missed) return Outcome::failure(missed.error());
  auto waiting = repository_.habits().waitingCount();
  if (!waiting) return Outcome::failure(waiting.error());
  // The values fill the fields by position, so their order must follow that of TaskDayCounts.
  return Outcome::success(TaskDayCounts{meeting->meeting, meeting->completed, *missed, *waiting});
}

}  // namespace nolvex
