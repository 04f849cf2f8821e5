#pragma once
// What the dashboard's four list tiles say: icon, title, empty message and at most four rows,
// each a title and a short detail, computed from the loaded lists (none while loading).

#include <QDateTime>
#include <QString>
#include <vector>

#include "data/SharedTaskList.h"
#include "data/TaskQueries.h"
#include "models/stats/TaskInsights.h"

namespace nolvex {

struct MiniListEntry {
  QString title;
  QString detail;
  bool operator==(const MiniListEntry&) const = default;
};

struct MiniListContent {
  QString icon;
  QString title;
  QString empty;
  std::vector<MiniListEntry> entries;
  bool operator==(const MiniListContent&) const = default;
};

// The trimmed title, or "Untitled".
QString miniListTitle(const TaskBlock& task);

MiniListContent onThisDayList(const TaskBlocks* tasks, const QDateTime& now);
MiniListContent pushedList(const TaskBlocks* tasks);
MiniListContent recentActivityList(const SharedTaskList* tasks);
MiniListContent laneList(const std::vector<LaneBreakdown>* lanes);

}  // namespace nolvex
