#pragma once
// The order of the task table: a comparison of two tasks by one column key ("title", "due",
// "priority", "state", "start", or "prop:" and a field name), ascending or descending.

#include <QString>
#include <functional>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

// Negative, zero or positive as a sorts before, with or after b.
using TaskComparison = std::function<int(const TaskBlock& a, const TaskBlock& b)>;

// Tasks without a due date come last in both directions; an unknown key sorts by start.
TaskComparison taskTableComparator(const QString& columnKey, bool ascending);

}  // namespace nolvex
