#include "models/task/ClanTimelines.h"

#include <QSet>

namespace nolvex {

bool ClanTimelines::isShared(const Track& lane) {
  return lane.cospaceId && !lane.cospaceId->trimmed().isEmpty();
}

TaskBlocks ClanTimelines::personal(const TaskBlocks& tasks, const Tracks& lanes) {
  QSet<QString> shared;
  for (const Track& lane : lanes) {
    if (isShared(lane)) shared.insert(lane.id);
  }
  if (shared.isEmpty()) return tasks;
  TaskBlocks own;
  for (const TaskBlock& task : tasks) {
    if (!shared.contains(task.trackId)) own.push_back(task);
  }
  return own;
}

}  // namespace nolvex
