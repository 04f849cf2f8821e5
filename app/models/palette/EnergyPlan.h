#pragma once
// A proposed new order for the rest of today: the heaviest tasks moved to the start times whose
// hour of day has seen the most finished tasks. Built here, applied by the repository.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <array>

#include "data/tables/TaskBlocks.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskEffort.h"

namespace nolvex {

// One proposed start for one task.
struct EnergyMove {
  QString taskId;
  // As stored, not trimmed.
  QString title;
  QDateTime currentStart;
  QDateTime suggestedStart;
  TaskEffort effort = TaskEffort::none;

  bool isChange() const { return suggestedStart != currentStart; }
  bool operator==(const EnergyMove&) const = default;
};

struct EnergyPlan {
  // Fewer finished tasks than this in all gives no moves.
  static constexpr int kMinCompletions = 8;

  // Finished tasks by local hour of day.
  std::array<int, 24> hourCounts{};
  // One per task, heaviest first; empty when the history is too thin or under two tasks remain.
  QList<EnergyMove> moves;

  bool hasSuggestions() const;

  static EnergyPlan build(const std::array<int, 24>& hourCounts,
                          const QHash<QString, QList<ChecklistItem>>& stepsByTask,
                          const QList<TaskBlock>& tasks);
  // The highest effort among the open steps; else high for a high-focus task, else none.
  static TaskEffort effortOf(const TaskBlock& task, const QList<ChecklistItem>& steps);
};

}  // namespace nolvex
