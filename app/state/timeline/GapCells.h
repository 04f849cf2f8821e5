#pragma once
// The cells of the free time between tasks: the gap finder's offers for the selected task, the
// gaps inside task groups, and the members of a group.

#include <QString>
#include <vector>

#include "core/cells/Cells.h"
#include "data/TaskQueries.h"
#include "models/timeline/GapFinder.h"
#include "models/timeline/GroupGaps.h"

namespace nolvex {

// While the tool is the gap finder and exactly one live task is selected: where that task, with
// its own length, fits into the free time of the visible window. Empty otherwise.
extern const Cell<std::vector<GapCandidate>> gapCandidatesProvider;
// The group gaps of all live tasks (none while they load).
extern const Cell<std::vector<GroupGap>> groupGapsProvider;
// Every live task of the group, by start; an empty id (no group) gives none.
extern const Family<Cell<TaskBlocks>, QString> groupSiblingsProvider;

// The busy spans the gap finder avoids: every scheduled task but the one being placed.
std::vector<TimeSpan> busySpansExcept(const TaskBlocks& tasks, const QString& placedId);

}  // namespace nolvex
