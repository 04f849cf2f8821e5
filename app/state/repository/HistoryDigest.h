#pragma once
// What the statistics keep of every live task between reads (its state, lane, start, worked time
// and last completion) with the totals over them, brought up to date from the rows each write
// names, so that figures over years of history answer without reading the history again.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Result.h"
#include "data/TableFollower.h"
#include "data/TaskStatsQueries.h"
#include "models/stats/TaskInsights.h"
#include "models/task/CompletedSegment.h"

namespace nolvex {

class AppDatabase;

namespace HistoryDigestQueries {
struct DigestRow;
}

class HistoryDigest {
 public:
  explicit HistoryDigest(AppDatabase& db);
  ~HistoryDigest();
  HistoryDigest(const HistoryDigest&) = delete;
  HistoryDigest& operator=(const HistoryDigest&) = delete;

  // Each figure is taken over the tasks as the database holds them now; a failure when they
  // cannot be read. `excludedLanes` leaves out the tasks on those lanes.

  // Scheduled tasks whose state is "missed", and tasks in the tray.
  Result<int> missedCount();
  Result<int> waitingCount();
  // The summed length of every worked segment.
  Result<InsightDuration> workedTime(const QStringList& excludedLanes);
  // The worked time lying inside [from, to).
  Result<InsightDuration> workedWithin(const QDateTime& from, const QDateTime& to,
                                       const QStringList& excludedLanes);
  // As the insight counts read them: scheduled tasks starting at or after `since` whose title
  // does not begin with the focus sessions' prefix, and every completed task of a series or a
  // streak group.
  Result<InsightCounts> countsSince(const QDateTime& since, const QStringList& excludedLanes);
  // The rowid of the completed task finished last (its last completion event, else its last
  // update); on a tie the first by start.
  Result<std::optional<qint64>> lastCompletedRowid();
  // Per day of the `days` ending today: completions of scheduled tasks starting that day and the
  // worked segments starting that day, of the scheduled tasks starting within a day of them.
  Result<std::vector<DayActivity>> dailyActivity(int days, const QDateTime& now,
                                                 const QStringList& excludedLanes);
  // The day of those with the most focused time (some), the earlier on a tie.
  Result<std::optional<BestDay>> bestDay(int days, const QDateTime& now,
                                         const QStringList& excludedLanes);
  // Done and total per lane of the scheduled tasks starting in [from, to) (names left empty).
  Result<QHash<QString, LaneBreakdown>> laneCountsStartingIn(const QDateTime& from,
                                                             const QDateTime& to,
                                                             const QStringList& excludedLanes);

 private:
  struct Entry {
    double start = 0;  // the stored start as SQL orders it: a text after every number
    QDate startDay;    // its local date, for a start stored as a number
    int lane = 0;
    bool scheduled = true;
    bool completed = false;  // state "completed"
    bool missed = false;     // state "missed"
    bool repeats = false;
    bool focusSession = false;
    qint64 workedMs = 0;
    QVarLengthArray<WorkedSpan, 1> spans;
    qint64 lastWorkEndMs = 0;  // of the spans, when there are any
    std::optional<qint64> completedAtMs;
  };
  // A task's place among all by start: its stored start as SQL orders it, then its rowid.
  using StartKey = std::pair<double, qint64>;
  // A completed task's place among completions: latest first, then by start and rowid.
  using CompletionKey = std::tuple<qint64, double, qint64>;
  // Completions and worked time per day offset from `first`.
  struct Activity {
    QDate first;
    std::vector<int> completed;
    std::vector<qint64> focusedMs;
  };

  Status refresh();
  Activity activityOf(int days, const QDateTime& now, const QSet<int>& excluded) const;
  // Calls fn with each task starting in [from, to) (stored seconds), by start.
  template <class Fn>
  void forEachStartingIn(double from, double to, Fn&& fn) const;
  Status reload();
  Status patch(const QSet<qint64>& rowids);
  // Adds the rows named (every row when none are named) as the database holds them.
  Status readRows(const std::optional<QSet<qint64>>& rowids);
  Entry entryOf(const HistoryDigestQueries::DigestRow& row);
  int laneOf(const QString& trackId);
  QSet<int> lanesOf(const QStringList& laneIds) const;
  void add(qint64 rowid, Entry entry);
  void remove(qint64 rowid);

  AppDatabase& db_;
  TableFollower follower_;
  WorkedSpanReader spanReader_;
  int zoneChanges_ = -1;
  std::map<StartKey, Entry> byStart_;
  QHash<qint64, double> startOf_;
  // The tasks with worked segments by the end of their last one, and their start keys.
  std::set<std::pair<qint64, StartKey>> byLastWorkEnd_;
  std::set<CompletionKey> completions_;
  QHash<QString, int> laneIds_;
  std::vector<QString> laneNames_;
  QHash<int, qint64> workedByLane_;
  QHash<int, int> repeatCompletionsByLane_;
  int missed_ = 0;
  int waiting_ = 0;
  // Moves on with each task added or let go: figures worked out at one count stand while it
  // stays.
  quint64 changes_ = 0;
  // The best day last worked out, and for what.
  struct KeptBestDay {
    quint64 changes = 0;
    int days = 0;
    QDate today;
    QSet<int> excluded;
    std::optional<BestDay> best;
  };
  std::optional<KeptBestDay> bestDay_;
};

}  // namespace nolvex
