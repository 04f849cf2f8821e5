/*
 * Chooses a lane for each task in a group move, reading the lanes and the nearby tasks once and
 * then tracking occupancy in memory. It writes nothing.
 */
#include "state/repository/TaskRepository.h"

namespace nolvex {

// Pairs are served in order, so earlier ones have first choice. An empty entry means the task is
// unscheduled or found no free lane.
Result<QHash<QString, std::optional<QString>>> TaskRepository::lanesFor(
    const QList<MovePair>& pairs) {
  using Outcome = Result<QHash<QString, std::optional<QString>>>;
  QHash<QString, std::optional<QString>> chosen;
  if (pairs.isEmpty()) return Outcome::success(chosen);
  auto lanes = db_->getAllTracks();
  if (!lanes) return Outcome::failure(lanes.error());
  QDateTime from = pairs.first().second.start;
  QDateTime to = pairs.first().second.end;
  QSet<QString> moving;
  // One window covers all the new ranges: moves to 9-10 and 14-15 query 9-15.
  for (const auto& [before, after] : pairs) {
    moving.insert(before.id);
    from = std::min(from, after.start);
    to = std::max(to, after.end);
  }
  auto nearby = db_->getScheduledSpansOverlapping(from, to);
  if (!nearby) return Outcome::failure(nearby.error());
  LaneSpans occupied;
  // The moving tasks leave their old slots, which must not block the group itself.
  std::copy_if(nearby->begin(), nearby->end(), std::back_inserter(occupied),
               [&](const LaneSpan& task) { return !moving.contains(task.id); });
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
    // A task without a lane holds its old slot, so later pairs keep clear of it.
    const TaskBlock& placed = lane ? after : before;
    if (!placed.unscheduled) {
      occupied.push_back(LaneSpan{placed.id, lane.value_or(placed.trackId),
                                  placed.start.toMSecsSinceEpoch(),
                                  placed.end.toMSecsSinceEpoch()});
    }
  }
  return Outcome::success(chosen);
}

}  // namespace nolvex
