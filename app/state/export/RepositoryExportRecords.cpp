#include "state/export/RepositoryExportRecords.h"

#include <optional>

#include "state/repository/RepositoryReaders.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

class RepositoryExportRecords final : public ExportRecords {
 public:
  RepositoryExportRecords(std::shared_ptr<TaskRepository> repository,
                          std::shared_ptr<RepositoryReaders> readers)
      // The twin is lent here, on the database's thread; the worker only reads through it.
      : repository_(std::move(repository)),
        readers_(std::move(readers)),
        lease_(readers_->borrow()) {
    // Without a second connection the tasks are read now, on this thread.
    if (!lease_) early_ = repository_->tasks().getAllBlocks();
  }

  Result<std::vector<TaskBlock>> tasksToExport() override {
    if (early_) return std::move(*early_);
    std::optional<Result<std::vector<TaskBlock>>> read;
    const Status done =
        lease_->read([&](TaskRepository& twin) { read = twin.tasks().getAllBlocks(); });
    if (!done) return Result<std::vector<TaskBlock>>::failure(done.error());
    return std::move(*read);
  }
  Status recordExport() override { return repository_->settings().recordExport(); }

 private:
  std::shared_ptr<TaskRepository> repository_;
  std::shared_ptr<RepositoryReaders> readers_;
  std::optional<RepositoryReaders::Lease> lease_;
  std::optional<Result<std::vector<TaskBlock>>> early_;
};

}  // namespace

std::shared_ptr<ExportRecords> repositoryExportRecords(std::shared_ptr<TaskRepository> repository,
                                                       std::shared_ptr<RepositoryReaders> readers) {
  return std::make_shared<RepositoryExportRecords>(std::move(repository), std::move(readers));
}

}  // namespace nolvex
