#pragma once
// The tasks under way at a moment: live, scheduled, neither completed nor cancelled, with
// start ≤ moment < end.

#include <QDateTime>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

bool isUnderWay(const TaskBlock& task, const QDateTime& at);

// The tasks under way, earliest end first (rows of equal ends keep their order).
std::vector<TaskBlock> currentlyActiveBlocks(const std::vector<TaskBlock>& tasks,
                                             const QDateTime& at);

// The task under way that ends first; none when no task is under way.
const TaskBlock* runningTaskIn(const std::vector<TaskBlock>& tasks, const QDateTime& now);

}  // namespace nolvex
