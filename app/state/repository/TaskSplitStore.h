#pragma once
// Splitting, cutting and grouping tasks in the repository.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "data/TaskQueries.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class TaskSplitStore : private StoreBase {
 public:
  TaskSplitStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskSplitStore();

  // Split, cut and split-to-tomorrow fail with "No block with id <id>" for a missing task and
  // refuse a task in the trash, so a deleted task never gets a live continuation.
  // The earlier piece and the continuation that carries the same content and root.
  struct SplitPieces {
    TaskBlock first;
    TaskBlock continuation;
  };

  // Two adjacent pieces at a moment strictly inside the task ("Split block").
  Result<SplitPieces> splitBlock(const QString& id, const QDateTime& at);
  // Two pieces with the span between them left empty, tied into one group ("Cut block").
  Result<SplitPieces> cutBlock(const QString& id, const QDateTime& cutStart,
                               const QDateTime& cutEnd);
  // Ends the task at the moment (now while it runs, else its middle) and puts the rest at the same
  // clock time on the next day ("Move rest to tomorrow").
  Result<SplitPieces> splitToTomorrow(const QString& id,
                                      const std::optional<QDateTime>& at = std::nullopt);
  // Puts a task into a group ("Join group"); nothing for a missing task.
  Result<std::optional<TaskBlock>> joinGroup(const QString& id, const QString& groupId);
  // Puts the tasks into a new group ("Group blocks"); the new group id, even when none exists.
  Result<QString> groupBlocks(const QStringList& ids);
  // Takes every live task out of the group ("Ungroup blocks").
  Status ungroup(const QString& groupId);
  // The live pieces of a task, by start.
  Result<TaskBlocks> getSegments(const QString& rootTaskId);
  // The new row that continues a task over [start, end) on the lane (not written); the history
  // detail defaults to Continued from "<title>".
  static TaskBlock continuationOf(const TaskBlock& task, const QDateTime& start,
                                  const QDateTime& end, const QString& trackId,
                                  const QDateTime& now,
                                  const std::optional<QString>& detail = std::nullopt);
  // Now while it lies inside the task, else the task's middle.
  static QDateTime defaultCutPoint(const TaskBlock& task, const QDateTime& now);

 private:
  // Writes the shortened first piece and its new continuation under one step.
  Result<SplitPieces> writePieces(const QString& label, const TaskBlock& before,
                                  const SplitPieces& pieces);
};

}  // namespace nolvex
