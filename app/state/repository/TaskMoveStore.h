#pragma once
// Moving tasks in the repository: shifting, rippling, resizing and relocating them on the lanes.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "data/TaskQueries.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class TaskMoveStore : private StoreBase {
 public:
  TaskMoveStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskMoveStore();

  // A refused move (missing task, no free lane, an overlap) writes nothing and records no step.
  using Shift = std::chrono::milliseconds;
  // A task as it was and as a batch move wants it.
  struct MovePair {
    TaskBlock before;
    TaskBlock after;
  };

  // Shifts a task in time, onto the next free lane when its own is busy ("Move block"); a
  // habit's later instances follow its new time of day as a step of their own ("Move habit").
  // The stored task for a zero shift; nothing when the task is missing or every lane is busy.
  Result<std::optional<TaskBlock>> moveBlock(const QString& id, Shift shift);
  // Shifts a set of tasks on their own lanes ("Move N blocks"); false when any would overlap a
  // task outside the set.
  Result<bool> moveMany(const QSet<QString>& ids, Shift shift);
  // Shifts a task and every task starting at or after it on its lane ("Move block" for one,
  // "Ripple N blocks"); false when the task is missing or the shift runs into another task.
  Result<bool> rippleMove(const QString& id, Shift shift);
  // New start and/or end ("Resize block"); a range that would not be positive keeps five
  // minutes. Nothing when the task is missing or no lane is free.
  Result<std::optional<TaskBlock>> resizeBlock(const QString& id,
                                               const std::optional<QDateTime>& newStart,
                                               const std::optional<QDateTime>& newEnd);
  // Puts a task at an exact range on an exact lane of its space ("Move block"); nothing when the
  // range is empty, the lane is not offered or (for a scheduled task) busy.
  Result<std::optional<TaskBlock>> relocateBlock(const QString& id, const QDateTime& start,
                                                 const QDateTime& end, const QString& trackId);
  // The ids of the tasks a ripple of the task carries along: same lane, starting at or after it.
  static QSet<QString> rippleFollowers(const TaskBlock& task, const TaskBlocks& tasks);
  // A free lane for each moved task, in order, each avoiding the ones placed before it; absent
  // for an unscheduled task or when every lane is busy. The caller writes.
  Result<QHash<QString, std::optional<QString>>> lanesFor(const QList<MovePair>& pairs);

 private:
  // Puts the task at the range and lane as one "Move block" step with its history event.
  Result<std::optional<TaskBlock>> moveTo(const TaskBlock& before, const QDateTime& start,
                                          const QDateTime& end, const QString& trackId);
  // Keeps a habit's later, unfinished instances at the moved instance's new time of day.
  Status moveHabitForward(const TaskBlock& before, const QDateTime& newStart);
};

}  // namespace nolvex
