#pragma once
// What the exports read from storage and the stamp they leave there, behind one interface that
// the state layer fills from the repository.

#include <vector>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class ExportRecords {
 public:
  virtual ~ExportRecords() = default;
  // Every task that is not deleted, scheduled or not, earliest start first. Called on a worker
  // thread, once.
  virtual Result<std::vector<TaskBlock>> tasksToExport() = 0;
  // Stamps the app-wide moment of the last export of user data; on the database's own thread.
  virtual Status recordExport() = 0;
};

}  // namespace nolvex
