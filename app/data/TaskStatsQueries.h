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

// Counts over the live tasks not on an excluded lane, for the insight figures.
struct InsightCounts {
  // Scheduled tasks starting at or after the given instant whose title does not begin with the
  // given prefix, completed or missed.
  int doneSince = 0;
  int missedSince = 0;
  // Completed tasks in a series or a streak group.
  int repeatCompletions = 0;
};

// A live completed task as the search for the last one finished reads it.
struct CompletionStamp {
  QString id;
  QString historyJson;
  QDateTime updatedAt;
};

// A scheduled task as the activity figures read it.
struct TaskWork {
  QDateTime start;
  QString state;
  QString completedSegmentsJson;
};

// A live task in a series or a streak group, as streaks read it.
struct SeriesMember {
  std::optional<QString> recurrenceId;
  std::optional<QString> streakGroupId;
  QString title;
  QDateTime start;
  QString state;
  QString trackId;
};

class TaskStatsQueries {
 public:
  // Live scheduled tasks starting in [from, to): start, state and completed segments; by start.
  Result<std::vector<TaskWork>> getWorkStartingIn(const QDateTime& from, const QDateTime& to,
                                                  const QStringList& excludedLanes);
  // Live tasks with a worked segment that may overlap [from, to): completed segments only. A
  // superset: segments in the stored form are tested in SQL against the window widened by a day
  // on each side (their local wall-clock text orders as time does, give or take an hour around a
  // clock change); any other form is kept for the caller to judge.
  Result<std::vector<TaskBlock>> getWorkNear(const QDateTime& from, const QDateTime& to,
                                             const QStringList& excludedLanes);
  // Live tasks in a series or a streak group, on any lane; by start.
  Result<std::vector<SeriesMember>> getSeriesMembers();
  // Live tasks not on an excluded lane, without a seal: the counts of `UnsealedTotals`.
  Result<UnsealedTotals> getUnsealedTotals(const QStringList& excludedLanes,
                                           const QString& uncountedTitlePrefix);
  // The completed segments of every live task not on an excluded lane without a seal, those
  // holding none left out.
  Result<QStringList> getUnsealedWork(const QStringList& excludedLanes);
  // Live tasks not on an excluded lane: the counts of `InsightCounts`.
  Result<InsightCounts> getInsightCounts(const QDateTime& since, const QStringList& excludedLanes,
                                         const QString& uncountedTitlePrefix);
  // The completed segments of every live task not on an excluded lane, those holding none left
  // out.
  Result<QStringList> getWork(const QStringList& excludedLanes);
  // Live completed tasks on any lane, by start.
  Result<std::vector<CompletionStamp>> getCompletionStamps();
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
