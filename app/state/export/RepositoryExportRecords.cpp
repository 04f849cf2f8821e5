#include "state/export/RepositoryExportRecords.h"

#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

class RepositoryExportRecords final : public ExportRecords {
 public:
  explicit RepositoryExportRecords(std::shared_ptr<TaskRepository> repository)
      : repository_(std::move(repository)) {}

  Result<std::vector<TaskBlock>> tasksToExport() override { return repository_->getAllBlocks(); }
  Status recordExport() override { return repository_->recordExport(); }

 private:
  std::shared_ptr<TaskRepository> repository_;
};

}  // namespace

std::shared_ptr<ExportRecords> repositoryExportRecords(std::shared_ptr<TaskRepository> repository) {
  return std::make_shared<RepositoryExportRecords>(std::move(repository));
}

}  // namespace nolvex
