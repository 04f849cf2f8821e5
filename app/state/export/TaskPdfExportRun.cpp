/*
 * Gathers what the PDF writer needs for one task and starts the writer. Both entry points read the
 * row, resolve it for export, collect its board and pass everything on with the clock and the
 * interactive flag. These reads run on the calling thread before the future is returned, and the
 * first failure ends the run. The entry points differ in how they treat a missing row and in
 * whether the resolved task comes back with the bytes.
 */
#include "state/export/TaskPdfExportRun.h"

#include <QtConcurrent/QtConcurrentRun>

#include "core/Clock.h"
#include "models/export/PdfExport.h"
#include "state/repository/BoardStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

// Wraps an error in a finished future, so the caller receives early failures in the same way as
// those of the writer.
QFuture<Result<QByteArray>> failedTaskDocument(const QString& error) {
  return QtFuture::makeReadyFuture(Result<QByteArray>::failure(error));
}

// What the writer needs of one task besides the task: its cards and the strings between them.
struct TaskDocumentBoard {
  BoardItems items;
  BoardConnections between;
};

// Stops at the first failed read, so the writer never gets cards without knowing their
// connections.
Result<TaskDocumentBoard> taskDocumentBoard(TaskRepository& repository, const QString& taskId) {
  const Result<BoardItems> items = repository.boards().boardItems(taskId);
  if (!items) return Result<TaskDocumentBoard>::failure(items.error());
  Result<BoardConnections> connections = repository.boards().boardConnectionsOn(taskId);
  if (!connections) return Result<TaskDocumentBoard>::failure(connections.error());
  TaskDocumentBoard board{*items, std::move(connections).value()};
  return Result<TaskDocumentBoard>::success(std::move(board));
}

}  // namespace

QFuture<Result<QByteArray>> buildStoredTaskDocument(Container& container, const QString& taskId,
                                                    bool interactive) {
  TaskRepository& repository = *container.read(taskRepositoryProvider);
  const Result<std::optional<TaskBlock>> stored = repository.tasks().getBlock(taskId);
  if (!stored) return failedTaskDocument(stored.error());
  // The read itself worked but found no row, which is told apart from a read error.
  if (!*stored) return failedTaskDocument(QStringLiteral("The task is gone."));
  const Result<TaskBlock> task = repository.pages().resolvedForExport(**stored);
  if (!task) return failedTaskDocument(task.error());
  const Result<TaskDocumentBoard> board = taskDocumentBoard(repository, taskId);
  if (!board) return failedTaskDocument(board.error());
  return PdfExport::buildTaskDocument(*task, board->between, board->items,
                                      *container.read(clockProvider), interactive);
}

QFuture<Result<StoredTaskDocument>> buildHeldTaskDocument(Container& container,
                                                          const TaskBlock& held,
                                                          bool interactive) {
  using Outcome = Result<StoredTaskDocument>;
  TaskRepository& repository = *container.read(taskRepositoryProvider);
  const Result<std::optional<TaskBlock>> stored = repository.tasks().getBlock(held.id);
  if (!stored) return QtFuture::makeReadyFuture(Outcome::failure(stored.error()));
  // Only a missing row falls back on the held copy. A failed read has already returned above,
  // since it does not show whether the row is gone.
  const Result<TaskBlock> task = repository.pages().resolvedForExport(stored->value_or(held));
  if (!task) return QtFuture::makeReadyFuture(Outcome::failure(task.error()));
  // The board is looked up by the held id, also when the held copy stands in for its row.
  const Result<TaskDocumentBoard> board = taskDocumentBoard(repository, held.id);
  if (!board) return QtFuture::makeReadyFuture(Outcome::failure(board.error()));
  // The continuation takes its own copy of the resolved task, because the local one is gone by the
  // time the bytes are ready.
  return PdfExport::buildTaskDocument(*task, board->between, board->items,
                                      *container.read(clockProvider), interactive)
      .then([resolved = *task](const Result<QByteArray>& bytes) {
        if (!bytes) return Outcome::failure(bytes.error());
        return Outcome::success(StoredTaskDocument{resolved, *bytes});
      });
}

}  // namespace nolvex
