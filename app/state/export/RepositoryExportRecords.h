#pragma once
// The exports' reads and stamp, answered by the task repository: the one place the exports
// touch stored data.

#include <memory>

#include "models/export/ExportRecords.h"

namespace nolvex {

class RepositoryReaders;
class TaskRepository;

// Reads the tasks through a read-only twin the readers lend (on its own connection, so on a
// worker), and stamps through the repository.
std::shared_ptr<ExportRecords> repositoryExportRecords(std::shared_ptr<TaskRepository> repository,
                                                       std::shared_ptr<RepositoryReaders> readers);

}  // namespace nolvex
