#pragma once
// Separating the user's own tasks from the tasks on lanes of shared spaces.

#include "data/TaskQueries.h"
#include "data/TrackQueries.h"

namespace nolvex {

struct ClanTimelines {
  // The tasks whose lane carries no shared-space id (blank counts as none); the list unchanged
  // when no lane is shared.
  static TaskBlocks personal(const TaskBlocks& tasks, const Tracks& lanes);
  // A lane belongs to a shared space when its shared-space id, trimmed, is not empty.
  static bool isShared(const Track& lane);
};

}  // namespace nolvex
