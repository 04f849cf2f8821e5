#pragma once
// Bringing one task forward: the only selection (so the inspector opens it) and the middle of
// the timeline.

#include "data/tables/TaskBlocks.h"

namespace nolvex {

class Container;

// Selects only the task and centres the timeline on its middle, which ends auto-follow.
void revealTask(Container& container, const TaskBlock& task);

}  // namespace nolvex
