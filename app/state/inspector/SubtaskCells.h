#pragma once
// The live sub-tasks of a task, earliest start first, again after every task change; dropped
// when nobody watches.

#include <QString>

#include "core/cells/Cells.h"
#include "data/TaskQueries.h"

namespace nolvex {

extern const Family<StreamCell<TaskBlocks>, QString> subtasksProvider;

}  // namespace nolvex
