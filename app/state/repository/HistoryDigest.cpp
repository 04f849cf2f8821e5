/*
 * Keeps a compact entry for each task in memory, with running totals and sorted indexes over them,
 * and answers the statistics from these. Every public figure first calls refresh, which does
 * nothing, rereads the rows named as changed, or reads everything again. Rows become entries in
 * entryOf, and add and remove are the two places where single entries enter and leave the indexes,
 * so they must mirror each other exactly. Lanes are handled as small integers, and the caller's
 * lane ids are translated before they are compared.
 */
#include "state/repository/HistoryDigest.h"

#include <algorithm>
#include <limits>

#include "core/LocalTimeZone.h"
#include "data/HistoryDigestQueries.h"
#include "data/records/StoredValues.h"
#include "models/task/HistoryEvent.h"
#include "utils/dates/LocalDays.h"

namespace nolvex {

namespace {

using HistoryDigestQueries::DigestRow;
using std::chrono::milliseconds;

// Writes to this table are what the follower reports; a change elsewhere does not by itself lead
// to a new reading.
const QString kDigestTable = QStringLiteral("task_blocks");

// Where SQL sorts a stored value among numbers: a text or a blob after every one of them.
double orderOfStored(const SqlValue& value) {
  switch (value.kind()) {
    case SqlValue::Kind::Integer:
      return double(value.toInteger());
    case SqlValue::Kind::Real:
      return value.toReal();
    case SqlValue::Kind::Null:
      // SQL sorts null before every number, so a task without a stored start lies below any finite
      // lower bound.
      return -std::numeric_limits<double>::infinity();
    case SqlValue::Kind::Text:
    case SqlValue::Kind::Blob:
      break;
  }
  // At positive infinity such a start fails the `< to` test of forEachStartingIn even when `to` is
  // infinity itself, so range figures leave it out.
  return std::numeric_limits<double>::infinity();
}

// The first stored second at or after the instant, as the statistics' reads bind it.
double firstSecondFrom(const QDateTime& at) {
  // Rounds up: 1500 ms gives 2 and 2000 ms gives 2. Division cuts toward zero, so -1500 ms already
  // gives -1, the first whole second after it, and the remainder test adds nothing.
  const qint64 ms = at.toMSecsSinceEpoch();
  return double(ms / 1000 + (ms % 1000 > 0 ? 1 : 0));
}

}  // namespace

HistoryDigest::HistoryDigest(AppDatabase& db) : db_(db), follower_(db, kDigestTable) {}

HistoryDigest::~HistoryDigest() = default;

// Must succeed before any figure is read. The follower is told it has caught up only after a
// complete read, so a failed one is not taken for done.
Status HistoryDigest::refresh() {
  // Days and instants of local wall times belong to the zone they were read in.
  if (zoneChanges_ != LocalTimeZone::changes()) {
    if (Status read = reload(); !read) return read;
    follower_.caughtUp();
    return Status::success();
  }
  const auto catchup = follower_.catchup();
  if (!catchup) return Status::failure(catchup.error());
  if (catchup->current) return Status::success();
  // Past a tenth of the tasks, reading each named row costs more than reading them all.
  const bool patchable = catchup->rows && catchup->rows->size() * 10 <= startOf_.size();
  if (Status read = patchable ? patch(*catchup->rows) : reload(); !read) return read;
  follower_.caughtUp();
  return Status::success();
}

// Lane numbers are kept on purpose: laneIds_ and laneNames_ only grow, so a lane has the same
// number after a reload. Raising changes_ also retires the kept best day, even if no row comes
// back.
Status HistoryDigest::reload() {
  ++changes_;
  byStart_.clear();
  startOf_.clear();
  byLastWorkEnd_.clear();
  completions_.clear();
  workedByLane_.clear();
  repeatCompletionsByLane_.clear();
  missed_ = waiting_ = 0;
  // Set before the read, because readRows puts -1 here on failure; setting it afterwards would
  // hide that.
  zoneChanges_ = LocalTimeZone::changes();
  return readRows(std::nullopt);
}

// All named rows are taken out first, then those the database still returns are added afresh. A
// deleted row therefore stays out, and a new one, which remove does not find, is simply added.
Status HistoryDigest::patch(const QSet<qint64>& rowids) {
  for (const qint64 rowid : rowids) remove(rowid);
  return readRows(rowids);
}

Status HistoryDigest::readRows(const std::optional<QSet<qint64>>& rowids) {
  const Status read = HistoryDigestQueries::forEachDigestRow(
      db_, TaskInsights::kFocusSessionPrefix, rowids, [&](DigestRow&& row) {
        add(row.rowid, entryOf(row));
        return Status::success();
      });
  // A reading cut short is read again whole on the next call.
  if (!read) zoneChanges_ = -1;
  return read;
}

HistoryDigest::Entry HistoryDigest::entryOf(const DigestRow& row) {
  Entry entry;
  entry.start = orderOfStored(row.start);
  // The day the statistics' reads take a start for: whole seconds, a fraction cut off.
  if (row.start.kind() == SqlValue::Kind::Integer || row.start.kind() == SqlValue::Kind::Real) {
    const qint64 seconds = row.start.kind() == SqlValue::Kind::Integer
                               ? row.start.toInteger()
                               : qint64(row.start.toReal());
    entry.startDay = fromStoredSeconds(seconds).toLocalTime().date();
  }
  entry.lane = laneOf(row.trackId);
  entry.scheduled = !row.unscheduled;
  entry.completed = row.state == QLatin1String("completed");
  entry.missed = row.state == QLatin1String("missed");
  entry.repeats = row.repeats;
  entry.focusSession = row.titlePrefixed;
  spanReader_.forEach(row.completedSegmentsJson, [&](const WorkedSpan& span) {
    entry.workedMs += span.endMs - span.startMs;
    // The first span sets the end outright, so the initial 0 cannot win over an end before 1970.
    // The test for emptiness has to come before the append.
    entry.lastWorkEndMs = entry.spans.isEmpty() ? span.endMs
                                                : std::max(entry.lastWorkEndMs, span.endMs);
    entry.spans.append(span);
  });
  if (entry.completed) {
    const std::optional<QDateTime> done =
        lastCompletionIn(decodeHistory(row.historyJson.value_or(QString())));
    // The last completion in the history decides; without one, the time of the row's last update
    // stands in. Tasks that are not completed keep this empty and so never enter completions_.
    entry.completedAtMs = done.value_or(row.updatedAt).toMSecsSinceEpoch();
  }
  return entry;
}

int HistoryDigest::laneOf(const QString& trackId) {
  const auto known = laneIds_.constFind(trackId);
  if (known != laneIds_.cend()) return *known;
  laneNames_.push_back(trackId);
  // The size is taken before the insertion, so the first lane gets 0, the second 1, matching its
  // position in laneNames_.
  return *laneIds_.insert(trackId, int(laneIds_.size()));
}

// Ids that no task has used have no number and are skipped, as there is nothing on them to
// exclude. Looking them up does not register them.
QSet<int> HistoryDigest::lanesOf(const QStringList& laneIds) const {
  QSet<int> lanes;
  for (const QString& id : laneIds) {
    const auto known = laneIds_.constFind(id);
    if (known != laneIds_.cend()) lanes.insert(*known);
  }
  return lanes;
}

// Expects the rowid not to be present: the totals are added to without a check, so adding a row
// twice would count it twice. patch removes first and reload clears everything.
void HistoryDigest::add(qint64 rowid, Entry entry) {
  ++changes_;
  const StartKey key{entry.start, rowid};
  if (!entry.spans.isEmpty()) byLastWorkEnd_.emplace(entry.lastWorkEndMs, key);
  // The time is negated so that the set's ascending order puts the latest first: 9000 becomes
  // -9000 and sorts before -5000.
  if (entry.completedAtMs) completions_.emplace(-*entry.completedAtMs, entry.start, rowid);
  workedByLane_[entry.lane] += entry.workedMs;
  if (entry.repeats && entry.completed) ++repeatCompletionsByLane_[entry.lane];
  if (entry.scheduled && entry.missed) ++missed_;
  if (!entry.scheduled) ++waiting_;
  startOf_.insert(rowid, entry.start);
  // Comes last because it moves the entry away; the indexes and totals above still need its
  // values.
  byStart_.insert_or_assign(key, std::move(entry));
}

// Undoes add step by step, using the kept entry rather than the changed row, so the totals lose
// exactly what they once gained. An unknown rowid is ignored.
void HistoryDigest::remove(qint64 rowid) {
  const auto start = startOf_.constFind(rowid);
  if (start == startOf_.cend()) return;
  ++changes_;
  // Copies the start out before the iterator it comes from is erased.
  const StartKey key{*start, rowid};
  startOf_.erase(start);
  const auto found = byStart_.find(key);
  // Refers into byStart_, so the erase from that map has to stay the last step.
  const Entry& entry = found->second;
  if (!entry.spans.isEmpty()) byLastWorkEnd_.erase({entry.lastWorkEndMs, key});
  if (entry.completedAtMs) completions_.erase({-*entry.completedAtMs, entry.start, rowid});
  workedByLane_[entry.lane] -= entry.workedMs;
  if (entry.repeats && entry.completed) --repeatCompletionsByLane_[entry.lane];
  if (entry.scheduled && entry.missed) --missed_;
  if (!entry.scheduled) --waiting_;
  byStart_.erase(found);
}

template <class Fn>
void HistoryDigest::forEachStartingIn(double from, double to, Fn&& fn) const {
  // The smallest rowid makes the bound fall before every task starting exactly at `from`, so the
  // range includes its lower end.
  for (auto at = byStart_.lower_bound({from, std::numeric_limits<qint64>::min()});
       at != byStart_.end() && at->first.first < to; ++at) {
    fn(at->second);
  }
}

Result<int> HistoryDigest::missedCount() {
  if (Status read = refresh(); !read) return Result<int>::failure(read.error());
  return Result<int>::success(missed_);
}

Result<int> HistoryDigest::waitingCount() {
  if (Status read = refresh(); !read) return Result<int>::failure(read.error());
  return Result<int>::success(waiting_);
}

// Sums one running total per lane and visits no task, so the cost grows with the number of lanes,
// not with the history.
Result<InsightDuration> HistoryDigest::workedTime(const QStringList& excludedLanes) {
  if (Status read = refresh(); !read) return Result<InsightDuration>::failure(read.error());
  const QSet<int> excluded = lanesOf(excludedLanes);
  qint64 total = 0;
  for (auto lane = workedByLane_.cbegin(); lane != workedByLane_.cend(); ++lane) {
    if (!excluded.contains(lane.key())) total += lane.value();
  }
  return Result<InsightDuration>::success(milliseconds(total));
}

Result<InsightDuration> HistoryDigest::workedWithin(const QDateTime& from, const QDateTime& to,
                                                    const QStringList& excludedLanes) {
  if (Status read = refresh(); !read) return Result<InsightDuration>::failure(read.error());
  const QSet<int> excluded = lanesOf(excludedLanes);
  const qint64 fromMs = from.toMSecsSinceEpoch();
  InsightDuration total{0};
  // Only a task whose last segment ends after `from` can hold work inside.
  for (auto at = byLastWorkEnd_.upper_bound(
           {fromMs, {std::numeric_limits<double>::infinity(), std::numeric_limits<qint64>::max()}});
       at != byLastWorkEnd_.end(); ++at) {
    const Entry& entry = byStart_.at(at->second);
    if (excluded.contains(entry.lane)) continue;
    for (const WorkedSpan& span : entry.spans) {
      total += TaskInsights::overlap(QDateTime::fromMSecsSinceEpoch(span.startMs),
                                     QDateTime::fromMSecsSinceEpoch(span.endMs), from, to);
    }
  }
  return Result<InsightDuration>::success(total);
}

Result<InsightCounts> HistoryDigest::countsSince(const QDateTime& since,
                                                 const QStringList& excludedLanes) {
  if (Status read = refresh(); !read) return Result<InsightCounts>::failure(read.error());
  const QSet<int> excluded = lanesOf(excludedLanes);
  InsightCounts counts;
  // Repeat completions come from the running totals over the whole history; `since` limits just
  // the done and missed counts below.
  for (auto lane = repeatCompletionsByLane_.cbegin(); lane != repeatCompletionsByLane_.cend();
       ++lane) {
    if (!excluded.contains(lane.key())) counts.repeatCompletions += lane.value();
  }
  forEachStartingIn(firstSecondFrom(since), std::numeric_limits<double>::infinity(),
                    [&](const Entry& entry) {
                      if (!entry.scheduled || entry.focusSession || excluded.contains(entry.lane)) {
                        return;
                      }
                      if (entry.completed) ++counts.doneSince;
                      if (entry.missed) ++counts.missedSince;
                    });
  return Result<InsightCounts>::success(counts);
}

Result<std::optional<qint64>> HistoryDigest::lastCompletedRowid() {
  using Outcome = Result<std::optional<qint64>>;
  if (Status read = refresh(); !read) return Outcome::failure(read.error());
  if (completions_.empty()) return Outcome::success(std::nullopt);
  // The first element is the latest completion, and its third field is the rowid. Reading this
  // needs the check for an empty set above.
  return Outcome::success(std::get<2>(*completions_.begin()));
}

HistoryDigest::Activity HistoryDigest::activityOf(int days, const QDateTime& now,
                                                  const QSet<int>& excluded) const {
  const QDate today = now.toLocalTime().date();
  // Today is one of the days: 7 days on 10 March begin on 4 March. Zero or a negative number is
  // treated as one day, so there is always a slot for today.
  Activity activity{.first = today.addDays(1 - std::max(days, 1))};
  const qsizetype count = activity.first.daysTo(today) + 1;
  activity.completed.assign(size_t(count), 0);
  activity.focusedMs.assign(size_t(count), 0);
  const auto offsetOf = [&](QDate day) -> qsizetype {
    if (!day.isValid() || day < activity.first || day > today) return -1;
    return activity.first.daysTo(day);
  };
  // The tasks starting within a day of the days asked, as the figure's own read takes them.
  const double from = double(localAt(activity.first).addDays(-1).toSecsSinceEpoch());
  const double to = double(localAt(today.addDays(2)).toSecsSinceEpoch());
  forEachStartingIn(from, to, [&](const Entry& entry) {
    if (!entry.scheduled || excluded.contains(entry.lane)) return;
    const qsizetype startOffset = offsetOf(entry.startDay);
    if (startOffset < 0) return;
    if (entry.completed) ++activity.completed[size_t(startOffset)];
    for (const WorkedSpan& span : entry.spans) {
      if (const qsizetype offset = offsetOf(span.startDay); offset >= 0) {
        // A span's whole length goes to the day it starts on, so work from 23:30 to 00:30 adds 60
        // minutes to the first day.
        activity.focusedMs[size_t(offset)] += span.endMs - span.startMs;
      }
    }
  });
  return activity;
}

Result<std::vector<DayActivity>> HistoryDigest::dailyActivity(int days, const QDateTime& now,
                                                              const QStringList& excludedLanes) {
  using Outcome = Result<std::vector<DayActivity>>;
  if (Status read = refresh(); !read) return Outcome::failure(read.error());
  const Activity activity = activityOf(days, now, lanesOf(excludedLanes));
  std::vector<DayActivity> perDay;
  perDay.reserve(activity.completed.size());
  for (size_t offset = 0; offset < activity.completed.size(); ++offset) {
    perDay.push_back({activity.completed[offset], localAt(activity.first.addDays(qint64(offset))),
                      milliseconds(activity.focusedMs[offset])});
  }
  return Outcome::success(std::move(perDay));
}

Result<std::optional<BestDay>> HistoryDigest::bestDay(int days, const QDateTime& now,
                                                      const QStringList& excludedLanes) {
  using Outcome = Result<std::optional<BestDay>>;
  if (Status read = refresh(); !read) return Outcome::failure(read.error());
  // The best day changes only with the tasks and with the day.
  const QSet<int> excluded = lanesOf(excludedLanes);
  const QDate today = now.toLocalTime().date();
  // All four have to match. A reload after a time zone change raises changes_ too, so an answer
  // from the old zone is not reused.
  if (bestDay_ && bestDay_->changes == changes_ && bestDay_->days == days &&
      bestDay_->today == today && bestDay_->excluded == excluded) {
    return Outcome::success(bestDay_->best);
  }
  const Activity activity = activityOf(days, now, excluded);
  std::optional<size_t> best;
  for (size_t offset = 0; offset < activity.focusedMs.size(); ++offset) {
    // Days without work never qualify, and the strict comparison keeps the earlier of equals: 30,
    // 60, 60 picks the second day. If no day qualifies, the empty answer is kept as well.
    if (activity.focusedMs[offset] > 0 &&
        (!best || activity.focusedMs[offset] > activity.focusedMs[*best])) {
      best = offset;
    }
  }
  std::optional<BestDay> found;
  if (best) {
    found = BestDay{localAt(activity.first.addDays(qint64(*best))),
                    milliseconds(activity.focusedMs[*best])};
  }
  bestDay_ = KeptBestDay{changes_, days, today, excluded, found};
  return Outcome::success(std::move(found));
}

Result<QHash<QString, LaneBreakdown>> HistoryDigest::laneCountsStartingIn(
    const QDateTime& from, const QDateTime& to, const QStringList& excludedLanes) {
  using Outcome = Result<QHash<QString, LaneBreakdown>>;
  if (Status read = refresh(); !read) return Outcome::failure(read.error());
  const QSet<int> excluded = lanesOf(excludedLanes);
  QHash<QString, LaneBreakdown> counts;
  // Both bounds are rounded up to whole seconds in the same way, so ranges that meet neither share
  // a task nor lose one between them.
  forEachStartingIn(firstSecondFrom(from), firstSecondFrom(to), [&](const Entry& entry) {
    if (!entry.scheduled || excluded.contains(entry.lane)) return;
    // Turns the lane number back into its id for the caller. A lane first appears here with its
    // first counted task, so lanes without any are missing from the result.
    LaneBreakdown& lane = counts[laneNames_[size_t(entry.lane)]];
    ++lane.total;
    if (entry.completed) ++lane.done;
  });
  return Outcome::success(std::move(counts));
}

}  // namespace nolvex
