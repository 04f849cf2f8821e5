/*
 * Moves tasks to the trash and back, removes them for good, and duplicates them. Deleting only
 * sets a flag on the row, so restoring clears it again, and both go through steps that carry a
 * label. Removal for good runs in plain database transactions instead. Duplicating builds a fresh
 * row from chosen fields of a live task and links the two through a shared streak group.
 */
#include "core/Ids.h"
#include "models/task/ChecklistItem.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

// Works on a copy so that the caller still has the untouched row to pass to writeBlock as the
// state before the change.
TaskBlock trashed(const TaskBlock& task, bool deleted, const QDateTime& at) {
  TaskBlock copy = task;
  copy.deleted = deleted;
  copy.updatedAt = at;
  return copy;
}

}  // namespace

// The row mutate gives back is dropped; only its failure reaches the caller.
Status TaskRepository::deleteBlock(const QString& id) {
  auto deleted = mutate(
      id, [&](const TaskBlock& current) { return trashed(current, true, now()); },
      QStringLiteral("Delete block"));
  return deleted ? Status::success() : Status::failure(deleted.error());
}

Status TaskRepository::deleteBlocks(const QStringList& ids) {
  TaskBlocks found;
  // The rows are gathered before the step opens because its label needs their count. An id with no
  // row is skipped, while a failed read ends the call with nothing written.
  for (const QString& id : ids) {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    if (stored.value()) found.push_back(**stored);
  }
  // Without this, a call that matched no row would open a step labelled "Delete 0 blocks".
  if (found.empty()) return Status::success();
  // The number counts rows found, not ids asked for: three ids of which one is unknown give
  // "Delete 2 blocks".
  const QString label =
      QStringLiteral("Delete ") + QString::number(found.size()) + QStringLiteral(" blocks");
  return inStep(label, [&](WriteStep& step) {
    for (const TaskBlock& task : found) {
      if (Status saved = writeBlock(step, task, trashed(task, true, now())); !saved) return saved;
    }
    return Status::success();
  });
}

Status TaskRepository::restoreBlock(const QString& id) {
  return inStep(QStringLiteral("Restore block"), [&](WriteStep& step) {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    // A missing task or one that is already live counts as restored, and its row is left as it is.
    if (!stored.value() || !(*stored)->deleted) return Status::success();
    // A lane deleted while the task lay in the trash must not leave it on no lane.
    auto placed = onExistingLane(trashed(**stored, false, now()));
    if (!placed) return Status::failure(placed.error());
    return writeBlock(step, **stored, *placed);
  });
}

// Each row is removed outright with hardDeleteBlock, and the first failure ends the loop and
// becomes the result.
Status TaskRepository::emptyTrash() {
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

// Each id goes through deletePermanently, so live tasks in the list are left alone. That method
// opens its own transaction inside this one, so transaction has to allow nesting.
Status TaskRepository::emptyTrash(const QStringList& ids) {
  return db_->transaction([&] {
    for (const QString& id : ids) {
      if (Status removed = deletePermanently(id); !removed) return removed;
    }
    return Status::success();
  });
}

Status TaskRepository::deletePermanently(const QString& id) {
  return db_->transaction([&] {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    // This check keeps a live task from being removed for good: it must pass through the trash
    // first. A missing or live task gives success without a removal.
    if (!stored.value() || !(*stored)->deleted) return Status::success();
    auto removed = db_->hardDeleteBlock(id);
    return removed ? Status::success() : Status::failure(removed.error());
  });
}

Result<TaskBlock> TaskRepository::duplicateBlock(const QString& id, bool anchorToNow) {
  using Outcome = Result<TaskBlock>;
  auto stored = requireLiveTask(id);
  if (!stored) return stored;
  const TaskBlock& task = *stored;
  const QDateTime at = now();
  // The copy asks for the present moment or for the slot right after the original. A task from
  // 10:00 to 11:00 asks for 11:00 to 12:00, and placeRange decides the range and lane it gets.
  const QDateTime start = anchorToNow ? at : task.end;
  const qint64 lengthMs = task.start.msecsTo(task.end);
  return inStep(QStringLiteral("Duplicate block"), [&](WriteStep& step) {
    auto placed = placeRange(start, start.addMSecs(lengthMs), task.trackId);
    if (!placed) return Outcome::failure(placed.error());
    // A task without a streak group founds one under its own id. The original is written back in
    // the same step as the copy, so that both rows name the same group.
    if (!task.streakGroupId) {
      TaskBlock lineage = task;
      lineage.streakGroupId = task.id;
      if (Status saved = writeBlock(step, task, lineage); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    // The items are carried over but unticked, since the copy starts as work not yet done.
    QList<ChecklistItem> checklist = TaskBlockX::checklist(task);
    for (ChecklistItem& item : checklist) item.done = false;

    TaskBlock copy;
    copy.id = newId();
    // The copy is its own root, so it does not count as a piece of the original, unlike the
    // continuations made by splitting.
    copy.rootTaskId = copy.id;
    copy.title = task.title;
    copy.description = task.description;
    copy.colorValue = task.colorValue;
    copy.highFocus = task.highFocus;
    copy.priority = task.priority;
    copy.icon = task.icon;
    copy.tagsJson = task.tagsJson;
    copy.propertiesJson = task.propertiesJson;
    copy.commentsJson = task.commentsJson;
    copy.attachmentsJson = task.attachmentsJson;
    copy.canvasStrokesJson = task.canvasStrokesJson;
    copy.pageBlocksJson = task.pageBlocksJson;
    copy.additionalPagesJson = task.additionalPagesJson;
    copy.excludeFromLearning = task.excludeFromLearning;
    copy.checklistJson = encodeChecklist(checklist);
    copy.start = placed->start;
    copy.end = placed->end;
    copy.trackId = placed->trackId;
    // Planned time comes from the original's length in whole seconds, not from the placed range:
    // 3,600,000 ms give 3600.
    copy.originalPlannedSeconds = lengthMs / 1000;
    copy.state = BlockStateX::name(BlockState::upcoming);
    copy.completionRatio = 0;
    copy.streakCount = 0;
    copy.completedSegmentsJson = QStringLiteral("[]");
    copy.historyJson = encodeHistory(
        {HistoryEvent{at, HistoryEventType::duplicated,
                      QStringLiteral("Duplicated from \"") + task.title + QLatin1Char('"')}});
    // Gives the same id that was written to the original above when it had no group.
    copy.streakGroupId = task.streakGroupId.value_or(task.id);
    copy.createdAt = at;
    copy.updatedAt = at;
    if (Status saved = writeBlock(step, std::nullopt, copy); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(copy);
  });
}

}  // namespace nolvex
