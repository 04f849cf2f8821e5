#include "models/export/ExportRecords.h"

#include <iterator>

namespace nolvex {

Result<std::vector<TaskBlock>> ExportRecords::tasksToExport() {
  // Long runs: the list is reserved for every task up front, so the runs only fill it.
  constexpr size_t kRunRows = 4096;
  std::vector<TaskBlock> tasks;
  const auto reserve = [&tasks](qint64 count) { tasks.reserve(static_cast<size_t>(count)); };
  const Status read = readRunsToExport(kRunRows, reserve, [&tasks](Run&& run) {
    tasks.insert(tasks.end(), std::make_move_iterator(run.begin()),
                 std::make_move_iterator(run.end()));
    return true;
  });
  if (!read) return Result<std::vector<TaskBlock>>::failure(read.error());
  return Result<std::vector<TaskBlock>>::success(std::move(tasks));
}

}  // namespace nolvex
