#pragma once
// The figures of the statistics tiles, each asked of the repository again after every task change.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/cells/Cells.h"
#include "models/stats/TaskInsights.h"
#include "models/task/LevelProgress.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

struct FocusStats {
  InsightDuration total{0};
  InsightDuration today{0};
  bool operator==(const FocusStats&) const = default;
};

// A full day of focused minutes is one point, as is each day the app was opened; each completed
// task of a series or streak group is half a point.
double experiencePoints(InsightDuration focused, int openDays, int repeatCompletions);

extern const StreamCell<std::optional<HabitStore::BestStreak>> bestStreakProvider;
extern const StreamCell<int> combinedTaskStreakProvider;
extern const StreamCell<std::optional<double>> consistencyProvider;
extern const StreamCell<FocusStats> focusStatsProvider;
extern const StreamCell<LevelProgress> levelProgressProvider;
// The stored switch; on while the row is not read yet or absent.
extern const Cell<bool> ambientGlowEnabledProvider;
// The group shared by all tasks of the key (see groupSelectionKey); none for an empty key.
extern const Family<StreamCell<std::optional<QString>>, QString> sharedGroupIdProvider;

// The ids sorted as text and joined with ",".
QString groupSelectionKey(QStringList ids);

}  // namespace nolvex
