/*
 * Splits off tasks on lanes that belong to shared spaces. The lanes are first reduced to a set of
 * shared ids, and both overloads then drop the tasks whose lane is in it.
 */
#include "models/task/ClanTimelines.h"

#include <QSet>

namespace nolvex {

bool ClanTimelines::isShared(const Track& lane) {
  return lane.cospaceId && !lane.cospaceId->trimmed().isEmpty();
}

QSet<QString> ClanTimelines::sharedLaneIds(const Tracks& lanes) {
  QSet<QString> shared;
  for (const Track& lane : lanes) {
    if (isShared(lane)) shared.insert(lane.id);
  }
  return shared;
}

SharedTaskList ClanTimelines::personal(const SharedTaskList& tasks, const Tracks& lanes) {
  const QSet<QString> shared = sharedLaneIds(lanes);
  if (shared.isEmpty()) return tasks;
  return tasks.filtered([&](const TaskBlock& task) { return !shared.contains(task.trackId); });
}

TaskBlocks ClanTimelines::personal(const TaskBlocks& tasks, const Tracks& lanes) {
  const QSet<QString> shared = sharedLaneIds(lanes);
  if (shared.isEmpty()) return tasks;
  TaskBlocks own;
  for (const TaskBlock& task : tasks) {
    // A task whose lane is not among the given lanes is kept as personal.
    if (!shared.contains(task.trackId)) own.push_back(task);
  }
  return own;
}

}  // namespace nolvex
