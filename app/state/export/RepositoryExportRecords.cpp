/*
 * Feeds the stored tasks to an export in runs and stamps the export. When the readers lend a twin,
 * readRunsToExport counts and reads through it; when they lend none, the constructor has already
 * read the tasks and handOnEarly cuts that list into runs. In both cases the taker learns the
 * count before the first run.
 */
#include "state/export/RepositoryExportRecords.h"

#include <algorithm>
#include <iterator>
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

  Status readRunsToExport(size_t runRows, const CountTaker& counted,
                          const RunTaker& take) override {
    if (early_) return handOnEarly(runRows, counted, take);
    // read carries the outcome of the queries, done that of the lease itself; a failed lease is
    // reported first.
    Status read = Status::success();
    const Status done = lease_->read([&](TaskRepository& twin) {
      const Result<qint64> count = twin.tasks().countLiveBlocks();
      if (!count) {
        read = Status::failure(count.error());
        return;
      }
      counted(*count);
      read = twin.tasks().forEachLiveRun(runRows, take);
    });
    return done ? read : done;
  }
  Status recordExport() override { return repository_->settings().recordExport(); }

 private:
  Status handOnEarly(size_t runRows, const CountTaker& counted, const RunTaker& take) {
    if (!*early_) return Status::failure(early_->error());
    std::vector<TaskBlock> tasks = std::move(*early_).value();
    // The tasks now belong to the local list and are moved on into the runs, so this list is
    // handed on once.
    early_.reset();
    counted(static_cast<qint64>(tasks.size()));
    // With a run size of zero the loop would never advance.
    runRows = std::max<size_t>(runRows, 1);
    for (size_t first = 0; first < tasks.size(); first += runRows) {
      const auto from = tasks.begin() + static_cast<std::ptrdiff_t>(first);
      // Five tasks in runs of two give the ranges 0–2, 2–4 and 4–5; min keeps the last one inside
      // the list.
      const auto to = tasks.begin() + static_cast<std::ptrdiff_t>(
                                          std::min(tasks.size(), first + runRows));
      // A taker that returns false ends the reading early, which still counts as success.
      if (!take(Run(std::make_move_iterator(from), std::make_move_iterator(to)))) break;
    }
    return Status::success();
  }

  std::shared_ptr<TaskRepository> repository_;
  std::shared_ptr<RepositoryReaders> readers_;
  // Declared after readers_, because the constructor borrows from readers_ to fill it and the
  // lease must be destroyed first.
  std::optional<RepositoryReaders::Lease> lease_;
  // Filled only when no twin was lent; a failure of that read waits here until handOnEarly reports
  // it.
  std::optional<Result<std::vector<TaskBlock>>> early_;
};

}  // namespace

std::shared_ptr<ExportRecords> repositoryExportRecords(std::shared_ptr<TaskRepository> repository,
                                                       std::shared_ptr<RepositoryReaders> readers) {
  return std::make_shared<RepositoryExportRecords>(std::move(repository), std::move(readers));
}

}  // namespace nolvex
