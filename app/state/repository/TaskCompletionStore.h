#pragma once
// Completing tasks in the repository: their states, worked time, points and rewards.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "models/task/TaskEnums.h"
#include "state/repository/StoreBase.h"

namespace nolvex {

class CompletionCue;
struct AppStat;
struct AppStatsCompanion;

class TaskCompletionStore : private StoreBase {
 public:
  TaskCompletionStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository);
  ~TaskCompletionStore();

  // The points a first completion earns by the task's priority before it: 5, 8, 10, 15, 20.
  static qint64 completionPoints(TaskPriority priority);
  // "Complete block": completed, ratio 1 and one worked segment from the start up to now (within
  // the planned span); a task already completed gets the history event but no second segment.
  // Only a first completion earns points, plays the done cue and tells the companion.
  Result<std::optional<TaskBlock>> complete(const QString& id);
  // "Reopen block": upcoming, ratio 0; segments and points stay.
  Result<std::optional<TaskBlock>> reopen(const QString& id);
  // "Cancel block".
  Result<std::optional<TaskBlock>> cancel(const QString& id);
  // "Mark partial": the ratio clamped to 0..1, no history event.
  Result<std::optional<TaskBlock>> markPartial(const QString& id, double ratio);
  // "Mark missed".
  Result<std::optional<TaskBlock>> markMissed(const QString& id);
  // "Log time": appends a worked segment; an end at or before the start is refused.
  Result<std::optional<TaskBlock>> logTimeSegment(const QString& id, const QDateTime& start,
                                                  const QDateTime& end);
  // "Set priority on N blocks" / "Recolor N blocks": one step for the tasks found.
  Status setPriorityMany(const QStringList& ids, TaskPriority priority);
  Status setColorMany(const QStringList& ids, quint32 color);
  // More than 10 hours scheduled on the day of the moment.
  Result<bool> isOvercommitted(const QDateTime& day);
  // A blank name or a cost of 0 or less is ignored.
  Status addReward(const QString& name, qint64 cost);
  // True when the balance covered the cost and was lowered by it.
  Result<bool> redeemReward(const QString& id);
  Status removeReward(const QString& id);
  void setCompletionCue(std::shared_ptr<CompletionCue> cue) { completionCue_ = std::move(cue); }

 private:
  // Adds to the balance of the app-wide row, read and written in one transaction.
  Status awardPoints(qint64 points);
  // Remembers a completed task in the companion's episodes.
  Status recordEpisode(const QString& title, const QDateTime& time);
  // Ends the companion's open lesson and stores the routine it taught.
  Status finishLesson();
  // Changes every task found among the ids and records one step, the label's %1 being their
  // number.
  Status changeEach(const QStringList& ids, const QString& label,
                    const std::function<void(TaskBlock&)>& change);
  // Reads the app-wide row (none before its first write), writes what change gives back as one
  // partial update of the row, in one transaction; nothing is written when change gives none.
  Status changeAppStats(
      const std::function<std::optional<AppStatsCompanion>(const std::optional<AppStat>&)>& change);

  std::shared_ptr<CompletionCue> completionCue_;
};

}  // namespace nolvex
