/*
 * Places arriving tasks by comparing their times with what each lane already holds. The
 * constructor fills two linked indexes, spans per task id and start-ordered entries per lane, and
 * add and remove keep the two in step. placeNew only decides and records nothing, so track must
 * follow before the next arrival is placed.
 */
#include "models/imports/NewTaskLanes.h"

namespace nolvex {

NewTaskLanes::NewTaskLanes(const Tracks& lanes, const LaneSpans& scheduled, qsizetype arriving) {
  spans_.reserve(static_cast<qsizetype>(scheduled.size()) + arriving);
  for (const Track& lane : lanes) {
    order_.push_back(lane.id);
    lanes_.insert(lane.id, Lane{});
  }
  for (const LaneSpan& span : scheduled) add(span.id, Span{span.trackId, span.startMs, span.endMs});
}

bool NewTaskLanes::busy(const Lane& lane, qint64 startMs, qint64 endMs, const QString& id) const {
  // With a longest length of 60 minutes and a range from 10:00 to 11:00, the scan covers starts
  // from 9:00 up to 11:00. A task ending exactly at 10:00 does not collide.
  auto it = lane.byStart.lower_bound(startMs - lane.longestMs);
  for (; it != lane.byStart.end() && it->first < endMs; ++it) {
    if (startMs < it->second.first && it->second.second != id) return true;
  }
  return false;
}

void NewTaskLanes::placeNew(TaskBlock& row) {
  if (order_.empty()) return;
  const qint64 startMs = row.start.toMSecsSinceEpoch();
  const qint64 endMs = row.end.toMSecsSinceEpoch();
  // This outcome stands unless the loop finds a free lane.
  row.unscheduled = true;
  row.trackId = order_.front();
  for (const QString& laneId : order_) {
    if (!busy(lanes_[laneId], startMs, endMs, row.id)) {
      row.trackId = laneId;
      row.unscheduled = false;
      break;
    }
  }
}

void NewTaskLanes::track(const TaskBlock& row) {
  // The old entry must go first: add would overwrite the stored span, which is the only way to
  // find that entry in its lane.
  remove(row.id);
  if (row.deleted || row.unscheduled) return;
  add(row.id, Span{row.trackId, row.start.toMSecsSinceEpoch(), row.end.toMSecsSinceEpoch()});
}

void NewTaskLanes::add(const QString& id, const Span& span) {
  spans_.insert(id, span);
  const auto lane = lanes_.find(span.trackId);
  if (lane == lanes_.end()) return;
  lane->byStart.emplace(span.startMs, std::make_pair(span.endMs, id));
  // remove never lowers this; a value too large only widens the scan in busy.
  lane->longestMs = std::max(lane->longestMs, span.endMs - span.startMs);
}

void NewTaskLanes::remove(const QString& id) {
  const auto span = spans_.constFind(id);
  if (span == spans_.constEnd()) return;
  const auto lane = lanes_.find(span->trackId);
  if (lane != lanes_.end()) {
    auto [first, last] = lane->byStart.equal_range(span->startMs);
    for (auto it = first; it != last; ++it) {
      if (it->second.second == id) {
        lane->byStart.erase(it);
        break;
      }
    }
  }
  // Erased last, because the lane lookup above reads through this iterator.
  spans_.erase(span);
}

}  // namespace nolvex
