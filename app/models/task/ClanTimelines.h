#pragma once
// Separating the user's own tasks from the tasks on lanes of shared spaces.

#include <QSet>

#include "data/SharedTaskList.h"
#include "data/TaskQueries.h"
#include "data/TrackQueries.h"

namespace nolvex {

struct ClanTimelines {
  // The tasks whose lane carries no shared-space id (blank counts as none); the list unchanged
  // when no lane is shared.
  static TaskBlocks personal(const TaskBlocks& tasks, const Tracks& lanes);
  // The same, sharing the rows of the list it is given (the very list when no lane is shared).
  static SharedTaskList personal(const SharedTaskList& tasks, const Tracks& lanes);
  // The ids of the lanes of shared spaces.
  static QSet<QString> sharedLaneIds(const Tracks& lanes);
  // A lane belongs to a shared space when its shared-space id, trimmed, is not empty.
  static bool isShared(const Track& lane);
};

}  // namespace nolvex
