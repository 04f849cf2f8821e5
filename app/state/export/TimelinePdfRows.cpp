/*
 * Passes the repository's full list of blocks to the PDF exports.
 */
#include "state/export/TimelinePdfRows.h"

#include "state/repository/TaskRepository.h"

namespace nolvex {

Result<std::vector<TaskBlock>> timelinePdfRows(TaskRepository& repository) {
  return repository.getAllBlocks();
}

}  // namespace nolvex
