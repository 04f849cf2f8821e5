#pragma once
// The narrow task reads behind the statistics, as members of AppDatabase: each reads only the
// columns its figure needs, from only the rows that can count; every other field of a returned
// row keeps its default. Lanes listed as excluded (shared lanes) are left out.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class AppDatabase;

// The lifetime figures of tasks without a seal, counted in SQL.
struct UnsealedTotals {
  int completed = 0;
  // Scheduled tasks whose title does not begin with the given prefix, completed or missed.
  int countedDone = 0;
  int countedMissed = 0;
  // The earliest start among those counted; none when there are none.
  std::optional<QDateTime> firstCounted;
};

// Counts over the live tasks not on an excluded lane, for the insight figures (kept by the
// repository's history digest).
struct InsightCounts {
  // Scheduled tasks starting at or after the given instant whose title does not begin with the
  // given prefix, completed or missed.
  int doneSince = 0;
  int missedSince = 0;
  // Completed tasks in a series or a streak group.
  int repeatCompletions = 0;
};

// A live task in a series or a streak group, as streaks read it.
struct SeriesMember {
  std::optional<QString> recurrenceId;
  std::optional<QString> streakGroupId;
  QString title;  // read only for the first member of its series or group; empty for the rest
  QDateTime start;
  QString state;
  QString trackId;
};

class TaskStatsQueries {
 public:
  // Live tasks in a series or a streak group, on any lane; by start.
  Result<std::vector<SeriesMember>> getSeriesMembers();
  // Live tasks not on an excluded lane, without a seal: the counts of `UnsealedTotals`.
  Result<UnsealedTotals> getUnsealedTotals(const QStringList& excludedLanes,
                                           const QString& uncountedTitlePrefix);
  // The completed segments of every live task not on an excluded lane without a seal, those
  // holding none left out.
  Result<QStringList> getUnsealedWork(const QStringList& excludedLanes);
  // Live tasks with a seal not on an excluded lane: id, title, start, state, unscheduled,
  // completed segments, history, seal code hash and delay.
  Result<std::vector<TaskBlock>> getSealedCandidates(const QStringList& excludedLanes);
  // Live scheduled tasks not on an excluded lane starting in [from, to), whole rows, by start.
  Result<std::vector<TaskBlock>> getTasksStartingIn(const QDateTime& from, const QDateTime& to,
                                                    const QStringList& excludedLanes);

 protected:
  TaskStatsQueries() = default;
  ~TaskStatsQueries() = default;

 private:
  AppDatabase& db();
};

}  // namespace nolvex
