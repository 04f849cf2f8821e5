/*
 * Moves tasks into and out of the trash, removes them for good and makes duplicates. Trashing,
 * restoring and duplicating write rows through labelled steps, whereas removal for good goes
 * straight to the database in a transaction without a step. Trashing only sets a flag on the row,
 * which is why a restore can bring back the same task. Single removals and restores look at the
 * stored row first and succeed without a change if it is missing or not in the trash.
 */
#include "state/repository/TaskTrashStore.h"
#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "models/task/ChecklistItem.h"
#include "models/task/FreshTask.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

// Serves both directions: true for trashing, false for restoring. The rest of the row is kept, so
// lane and times survive the trash.
TaskBlock trashed(const TaskBlock& task, bool deleted, const QDateTime& at) {
  TaskBlock copy = task;
  copy.deleted = deleted;
  copy.updatedAt = at;
  return copy;
}

}  // namespace

TaskTrashStore::TaskTrashStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskTrashStore::~TaskTrashStore() = default;

Status TaskTrashStore::deleteBlock(const QString& id) {
  auto deleted = mutate(
      id, [&](const TaskBlock& current) { return trashed(current, true, now()); },
      QStringLiteral("Delete block"));
  return deleted ? Status::success() : Status::failure(deleted.error());
}

Status TaskTrashStore::deleteBlocks(const QStringList& ids) {
  TaskBlocks found;
  // The rows are read before the step opens because its label needs their number: five ids of
  // which two are unknown give "Delete 3 blocks".
  for (const QString& id : ids) {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    if (stored.value()) found.push_back(**stored);
  }
  // Returns before a step is opened, so nothing found leaves no "Delete 0 blocks" behind.
  if (found.empty()) return Status::success();
  const QString label =
      QStringLiteral("Delete ") + QString::number(found.size()) + QStringLiteral(" blocks");
  return inStep(label, [&](WriteStep& step) {
    for (const TaskBlock& task : found) {
      if (Status saved = writeBlock(step, task, trashed(task, true, now())); !saved) return saved;
    }
    return Status::success();
  });
}

Status TaskTrashStore::restoreBlock(const QString& id) {
  return inStep(QStringLiteral("Restore block"), [&](WriteStep& step) {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    if (!stored.value() || !(*stored)->deleted) return Status::success();
    // A lane deleted while the task lay in the trash must not leave it on no lane.
    auto placed = repository_.lanes().onExistingLane(trashed(**stored, false, now()));
    if (!placed) return Status::failure(placed.error());
    return writeBlock(step, **stored, *placed);
  });
}

Status TaskTrashStore::emptyTrash() {
  return db_->transaction([&] {
    auto deleted = db_->getDeletedBlocks();
    if (!deleted) return Status::failure(deleted.error());
    for (const TaskBlock& task : *deleted) {
      if (auto removed = db_->hardDeleteBlock(task.id); !removed) {
        return Status::failure(removed.error());
      }
    }
    return Status::success();
  });
}

Status TaskTrashStore::emptyTrash(const QStringList& ids) {
  return db_->transaction([&] {
    for (const QString& id : ids) {
      // deletePermanently opens a transaction of its own inside this one, so db_->transaction has
      // to bear nesting. The first failure ends the loop and is returned as the outcome of the
      // outer transaction.
      if (Status removed = deletePermanently(id); !removed) return removed;
    }
    return Status::success();
  });
}

Status TaskTrashStore::deletePermanently(const QString& id) {
  return db_->transaction([&] {
    // Read inside the transaction, so the check for the trash and the removal act on the same
    // state of the row.
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    if (!stored.value() || !(*stored)->deleted) return Status::success();
    auto removed = db_->hardDeleteBlock(id);
    return removed ? Status::success() : Status::failure(removed.error());
  });
}

Result<TaskBlock> TaskTrashStore::duplicateBlock(const QString& id, bool anchorToNow) {
  using Outcome = Result<TaskBlock>;
  auto stored = requireLiveTask(id);
  if (!stored) return stored;
  const TaskBlock& task = *stored;
  const QDateTime at = now();
  // By default the copy is asked to begin where the task ends: a task from 9:00 to 9:45 asks for
  // 9:45 to 10:30. The lane store may answer with another range or lane, and the copy takes what
  // it answers.
  const QDateTime start = anchorToNow ? at : task.end;
  const qint64 lengthMs = task.start.msecsTo(task.end);
  return inStep(QStringLiteral("Duplicate block"), [&](WriteStep& step) {
    auto placed = repository_.lanes().placeRange(start, start.addMSecs(lengthMs), task.trackId);
    if (!placed) return Outcome::failure(placed.error());
    // A task without a group becomes the founder of one named by its own id. This write shares the
    // step with the copy, so the two cannot be split into separate steps.
    if (!task.streakGroupId) {
      TaskBlock lineage = task;
      lineage.streakGroupId = task.id;
      if (Status saved = writeBlock(step, task, lineage); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    QList<ChecklistItem> checklist = TaskBlockX::checklist(task);
    // The copy is still to be done, so its checklist keeps the items but starts unticked.
    for (ChecklistItem& item : checklist) item.done = false;

    TaskBlock copy = freshTaskFrom(
        task, {.id = step.newId(),
               .start = placed->start,
               .end = placed->end,
               .trackId = placed->trackId,
               .at = at,
               .event = HistoryEventType::duplicated,
               .detail = QStringLiteral("Duplicated from \"") + task.title + QLatin1Char('"')});
    copy.checklistJson = encodeChecklist(checklist);
    // Planned from the length of the source, 2700 seconds for 45 minutes, and not from the placed
    // range.
    copy.originalPlannedSeconds = lengthMs / 1000;
    // The source was read before its group was written, so its own id has to stand in here as
    // well; both rows end up with the same group.
    copy.streakGroupId = task.streakGroupId.value_or(task.id);
    // An absent earlier row marks this as a creation.
    if (Status saved = writeBlock(step, std::nullopt, copy); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(copy);
  });
}

}  // namespace nolvex
