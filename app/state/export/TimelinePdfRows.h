#pragma once
// The task rows the timeline PDF is built from: every task that is not deleted, scheduled or
// not, earliest first (the document picks what it prints). The one place the PDF exports read
// the repository.

#include <vector>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class TaskRepository;

Result<std::vector<TaskBlock>> timelinePdfRows(TaskRepository& repository);

}  // namespace nolvex
