#include <algorithm>

#include "data/AppDatabase.h"
#include "models/task/ClanTimelines.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

Result<QStringList> TaskStore::sharedLaneIds() {
  auto lanes = db_->getAllTracks();
  if (!lanes) return Result<QStringList>::failure(lanes.error());
  QStringList shared;
  for (const Track& lane : *lanes) {
    if (ClanTimelines::isShared(lane) && !shared.contains(lane.id)) shared << lane.id;
  }
  return Result<QStringList>::success(std::move(shared));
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
      for (BlockState each : kBlockStateNames.values()) {
        filter.orNoneOf << BlockStateX::name(each);
      }
    }
  }
  return db_->listTaskLines(filter, limit);
}

Result<TaskDayCounts> TaskStore::dayCounts(const QDateTime& dayStart, const QDateTime& dayEnd) {
  return db_->countTasksForDay(dayStart, dayEnd);
}

}  // namespace nolvex
