#pragma once
// The order in which the readable exports walk task rows: by start, earliest first, without
// reordering or copying the caller's rows.

#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

// Pointers into `rows`, sorted by start; rows with equal starts keep their given order.
std::vector<const TaskBlock*> rowsByStart(const std::vector<TaskBlock>& rows);

}  // namespace nolvex
