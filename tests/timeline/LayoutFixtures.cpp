/*
 * Builds lanes and tasks with just a few fields set; the rest keep their defaults. Task times are
 * stored as local date-times, so a test must set its time zone before calling taskAt.
 */
#include "LayoutFixtures.h"

namespace nolvex::testing {

Track laneNamed(const QString& id, qint64 position) {
  Track track;
  track.id = id;
  track.name = id;
  track.position = position;
  return track;
}

std::vector<Track> lanes(int count) {
  std::vector<Track> result;
  for (int i = 0; i < count; ++i) result.push_back(laneNamed(QStringLiteral("lane-%1").arg(i), i));
  return result;
}

TaskBlock taskAt(const QString& id, Instant start, Instant end, const QString& trackId,
                 const QString& state) {
  TaskBlock task;
  task.id = id;
  task.start = toLocalDateTime(start);
  task.end = toLocalDateTime(end);
  task.trackId = trackId;
  task.state = state;
  return task;
}

}  // namespace nolvex::testing
