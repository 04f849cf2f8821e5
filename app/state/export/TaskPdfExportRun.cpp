#include "state/export/TaskPdfExportRun.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Clock.h"
#include "models/export/PdfExport.h"
#include "state/repository/BoardStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

QFuture<Result<QByteArray>> failedTaskDocument(const QString& error) {
  return QtFuture::makeReadyFuture(Result<QByteArray>::failure(error));
}

}  // namespace

QFuture<Result<QByteArray>> buildStoredTaskDocument(Container& container, const QString& taskId,
                                                    bool interactive) {
  TaskRepository& repository = *container.read(taskRepositoryProvider);
  const Result<std::optional<TaskBlock>> stored = repository.tasks().getBlock(taskId);
  if (!stored) return failedTaskDocument(stored.error());
  if (!*stored) return failedTaskDocument(QStringLiteral("The task is gone."));
  const Result<TaskBlock> task = repository.pages().resolvedForExport(**stored);
  if (!task) return failedTaskDocument(task.error());
  const Result<BoardItems> items = repository.boards().boardItems(taskId);
  if (!items) return failedTaskDocument(items.error());
  const Result<BoardConnections> connections = repository.boards().boardConnections();
  if (!connections) return failedTaskDocument(connections.error());
  QSet<QString> cards;
  for (const BoardItem& item : *items) cards.insert(item.id);
  BoardConnections between;
  for (const BoardConnection& connection : *connections) {
    if (cards.contains(connection.fromItemId) && cards.contains(connection.toItemId)) {
      between.push_back(connection);
    }
  }
  return PdfExport::buildTaskDocument(*task, between, *items, *container.read(clockProvider),
                                      interactive);
}

}  // namespace nolvex
