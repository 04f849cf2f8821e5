#include "state/export/RepositoryExportRecords.h"

#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

class RepositoryExportRecords final : public ExportRecords {
 public:
  explicit RepositoryExportRecords(std::shared_ptr<TaskRepository> repository)
      : repository_(std::move(repository)) {}

  Result<std::vector<TaskBlock>> tasksToExport() override {
    return repository_->tasks().getAllBlocks();
  }
  Status recordExport() override { return repository_->settings().recordExport(); }

 private:
  std::shared_ptr<TaskRepository> repository_;
};

}  // namespace

std::shared_ptr<ExportRecords> repositoryExportRecords(std::shared_ptr<TaskRepository> repository) {
  return std::make_shared<RepositoryExportRecords>(std::move(repository));
}

}  // namespace nolvex
