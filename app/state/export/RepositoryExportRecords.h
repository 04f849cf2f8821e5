#pragma once
// The exports' reads and stamp, answered by the task repository: the one place the exports
// touch stored data.

#include <memory>

#include "models/export/ExportRecords.h"

namespace nolvex {

class TaskRepository;

std::shared_ptr<ExportRecords> repositoryExportRecords(std::shared_ptr<TaskRepository> repository);

}  // namespace nolvex
