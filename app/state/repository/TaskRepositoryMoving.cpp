#include "state/repository/TaskRepository.h"

namespace nolvex {

Result<QHash<QString, std::optional<QString>>> TaskRepository::lanesFor(
    const QList<MovePair>& pairs) {
  using Outcome = Result<QHash<QString, std::optional<QString>>>;
  auto lanes = db_->getAllTracks();
  if (!lanes) return Outcome::failure(lanes.error());
  auto tasks = db_->getAllBlocks();
  if (!tasks) return Outcome::failure(tasks.error());
  QSet<QString> moving;
  for (const auto& [before, after] : pairs) moving.insert(before.id);
  TaskBlocks occupied;
  std::copy_if(tasks->begin(), tasks->end(), std::back_inserter(occupied),
               [&](const TaskBlock& task) { return !moving.contains(task.id); });
  QHash<QString, std::optional<QString>> chosen;
  for (const auto& [before, after] : pairs) {
    std::optional<QString> lane;
    if (!after.unscheduled) {
      for (const Track& candidate : laneOrder(*lanes, after.trackId)) {
        if (!laneBusy(occupied, candidate.id, after.start, after.end)) {
          lane = candidate.id;
          break;
        }
      }
    }
    chosen.insert(after.id, lane);
    TaskBlock placed = lane ? after : before;
    if (lane) placed.trackId = *lane;
    occupied.push_back(placed);
  }
  return Outcome::success(chosen);
}

}  // namespace nolvex
