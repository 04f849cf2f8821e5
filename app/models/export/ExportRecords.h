#pragma once
// What the exports read from storage and the stamp they leave there, behind one interface that
// the state layer fills from the repository.

#include <cstddef>
#include <functional>
#include <vector>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class ExportRecords {
 public:
  // Tasks read together and handed on at once.
  using Run = std::vector<TaskBlock>;
  // Told once, before the first run, how many tasks the runs will hold.
  using CountTaker = std::function<void(qint64 tasks)>;
  // Takes the next run; false ends the read early.
  using RunTaker = std::function<bool(Run&& run)>;

  virtual ~ExportRecords() = default;
  // Every task that is not deleted, scheduled or not, earliest start first, handed on in runs of
  // at most runRows as they are read, so that a whole history need never be held at once; the
  // count and the runs are read in one state of the file. Called on a worker thread, once.
  virtual Status readRunsToExport(size_t runRows, const CountTaker& counted,
                                  const RunTaker& take) = 0;
  // Stamps the app-wide moment of the last export of user data; on the database's own thread.
  virtual Status recordExport() = 0;

  // The same tasks all together, for the formats that order or group the whole list.
  Result<std::vector<TaskBlock>> tasksToExport();
};

}  // namespace nolvex
