/*
 * Builds a step for a single task row, with one entry under the same id on either side; card lists
 * stay empty.
 */
#include "state/repository/ChangeSet.h"

namespace nolvex {

ChangeSet ChangeSet::ofBlock(const QString& id, std::optional<TaskBlock> before,
                             std::optional<TaskBlock> after, QString label) {
  ChangeSet step;
  step.blocksBefore.emplace_back(id, std::move(before));
  step.blocksAfter.emplace_back(id, std::move(after));
  step.label = std::move(label);
  return step;
}

}  // namespace nolvex
