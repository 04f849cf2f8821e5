#pragma once
// Deleting tasks in the repository: the trash, removal for good and duplicates.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/Result.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class TaskTrashStore : private StoreBase {
 public:
  TaskTrashStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskTrashStore();

  // Moves a task to the trash ("Delete block"); an unknown id does nothing.
  Status deleteBlock(const QString& id);
  // Moves the tasks to the trash as one step ("Delete N blocks"); unknown ids are skipped.
  Status deleteBlocks(const QStringList& ids);
  // Brings a task back from the trash at its stored time ("Restore block"); a task whose lane is
  // gone is placed onto an existing one.
  Status restoreBlock(const QString& id);
  // Removes every task in the trash for good, in one transaction; no undo step.
  Status emptyTrash();
  // Removes for good those of the ids whose task is still in the trash, in one transaction; a task
  // put back or deleted meanwhile is left alone. No undo step.
  Status emptyTrash(const QStringList& ids);
  // Removes the task for good only while it is still in the trash; no undo step.
  Status deletePermanently(const QString& id);
  // An upcoming copy after the task, or from now, in the task's streak group ("Duplicate
  // block"); fails with "No block with id <id>" for a missing task and refuses one in the trash.
  Result<TaskBlock> duplicateBlock(const QString& id, bool anchorToNow = false);
};

}  // namespace nolvex
