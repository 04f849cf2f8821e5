#pragma once
// The task running now among a list of tasks: the one that ends first of those under way.

#include <QDateTime>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

// Of the live, scheduled tasks neither completed nor cancelled with start ≤ now < end, the one
// with the earliest end (the first of equal ends); none when no task is under way.
const TaskBlock* runningTaskIn(const std::vector<TaskBlock>& tasks, const QDateTime& now);

}  // namespace nolvex
