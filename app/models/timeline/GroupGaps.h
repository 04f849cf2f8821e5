#pragma once
// Free time between tasks of one group on one lane, and the group a dropped range would join.

#include <QString>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/timeline/Instant.h"

namespace nolvex {

struct GroupGap {
  Instant from;  // end of the earlier task
  Instant to;    // start of the next task
  QString groupId;
  QString trackId;

  bool operator==(const GroupGap&) const = default;
};

// Groups in order of first appearance, lanes likewise, each lane's tasks by start; a gap for every
// consecutive pair with free time between them. Only neighbours are compared, so a longer earlier
// task of the group does not hide a gap between two later ones.
std::vector<GroupGap> findGroupGaps(const std::vector<TaskBlock>& tasks);

// The first gap on that lane that holds [start, end] wholly.
std::optional<GroupGap> groupGapContaining(const std::vector<GroupGap>& gaps, Instant start,
                                           Instant end, const QString& trackId);

}  // namespace nolvex
