/*
 * Finds room for a time range on the lanes, and adds, names, reopens and removes the lanes
 * themselves. placeRange first asks resolveTrackForRange for a lane free at the exact time, and
 * searches for the earliest later gap only when each usable lane is busy. Both get their lanes
 * through usableLanes in the order set by laneOrder, so ties favour the wanted lane. Lanes are
 * read from the database on each call, and asking for usable ones can itself create a lane.
 * Placements are only answered, not stored: writing the task is left to the caller.
 */
#include <QRegularExpression>
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/AppSchema.h"
#include "state/repository/TaskLaneRules.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

// The position after the highest of all lanes (archived and shared ones included), 0 when none.
qint64 nextPosition(const Tracks& lanes) {
  qint64 position = 0;
  for (const Track& lane : lanes) position = std::max(position, lane.position + 1);
  return position;
}

QSet<QString> ignoredSet(const std::optional<QString>& excludeBlockId) {
  return excludeBlockId ? QSet<QString>{*excludeBlockId} : QSet<QString>{};
}

bool counts(const LaneSpan& task, const QString& trackId, const QSet<QString>& ignoring) {
  return task.trackId == trackId && !ignoring.contains(task.id);
}

}  // namespace

TaskLaneStore::TaskLaneStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskLaneStore::~TaskLaneStore() = default;

// With lanes A, B, C, D by position and C wanted, the order is C, D, A, B. An unknown id has no
// space, so the lanes outside any space are taken in plain position order. A wanted lane that is
// archived still decides the space but is left out itself.
Tracks laneOrder(const Tracks& lanes, const QString& wantedId) {
  const auto wanted = std::find_if(lanes.begin(), lanes.end(),
                                   [&](const Track& lane) { return lane.id == wantedId; });
  const std::optional<QString> space =
      wanted != lanes.end() ? wanted->cospaceId : std::optional<QString>();
  Tracks order;
  std::copy_if(lanes.begin(), lanes.end(), std::back_inserter(order),
               [&](const Track& lane) { return lane.cospaceId == space && !lane.archivedAt; });
  // Stable, so lanes sharing a position keep the order they were given in.
  std::stable_sort(order.begin(), order.end(),
                   [](const Track& a, const Track& b) { return a.position < b.position; });
  const auto first = std::find_if(order.begin(), order.end(),
                                  [&](const Track& lane) { return lane.id == wantedId; });
  if (first != order.end()) std::rotate(order.begin(), first, order.end());
  return order;
}

bool laneBusy(const LaneSpans& tasks, const QString& trackId, const QDateTime& start,
              const QDateTime& end, const QSet<QString>& ignoring) {
  const qint64 startMs = start.toMSecsSinceEpoch();
  const qint64 endMs = end.toMSecsSinceEpoch();
  return std::any_of(tasks.begin(), tasks.end(), [&](const LaneSpan& task) {
    // Both comparisons are strict, so a task from 09:00 to 10:00 leaves the lane free for a range
    // starting at 10:00.
    return counts(task, trackId, ignoring) && task.startMs < endMs && startMs < task.endMs;
  });
}

Result<Tracks> TaskLaneStore::usableLanes(const QString& trackId) {
  auto lanes = db_->getAllTracks();
  if (!lanes) return lanes;
  Tracks order = laneOrder(*lanes, trackId);
  if (!order.empty()) return Result<Tracks>::success(std::move(order));
  // Without a lane to use, one is added, so a successful answer holds at least one lane.
  // placeRange and onExistingLane rely on that when they take a lane without checking for an empty
  // list.
  auto added = addNextTrack();
  if (!added) return Result<Tracks>::failure(added.error());
  return Result<Tracks>::success({*added});
}

// Answers the first lane in order that is free for exactly this range, or nothing when all are
// busy; the times are not moved. The excluded id lets a task already stored be placed without
// clashing with itself.
Result<std::optional<QString>> TaskLaneStore::resolveTrackForRange(
    const QDateTime& start, const QDateTime& end, const QString& trackId,
    const std::optional<QString>& excludeBlockId) {
  using Outcome = Result<std::optional<QString>>;
  auto order = usableLanes(trackId);
  if (!order) return Outcome::failure(order.error());
  auto tasks = db_->getScheduledSpansOverlapping(start, end);
  if (!tasks) return Outcome::failure(tasks.error());
  const QSet<QString> ignoring = ignoredSet(excludeBlockId);
  for (const Track& lane : *order) {
    if (!laneBusy(*tasks, lane.id, start, end, ignoring)) return Outcome::success(lane.id);
  }
  return Outcome::success(std::nullopt);
}

Result<TaskLaneStore::Placement> TaskLaneStore::placeRange(
    const QDateTime& start, const QDateTime& end, const QString& trackId,
    const std::optional<QString>& excludeBlockId) {
  using Outcome = Result<Placement>;
  auto free = resolveTrackForRange(start, end, trackId, excludeBlockId);
  if (!free) return Outcome::failure(free.error());
  if (free.value()) return Outcome::success(Placement{start, end, **free});

  auto order = usableLanes(trackId);
  if (!order) return Outcome::failure(order.error());
  // Tasks come by start, so a lane's earliest fit is found in one pass: the candidate moves past
  // each overlap, and the lane is settled at the first task that starts after the gap it needs.
  struct Fit {
    qint64 candidateMs;
    bool settled = false;
  };
  const QSet<QString> ignoring = ignoredSet(excludeBlockId);
  // The length is fixed up front: a later placement moves the range but does not shorten it.
  const qint64 lengthMs = start.msecsTo(end);
  QHash<QString, Fit> fits;
  for (const Track& lane : *order) fits.insert(lane.id, Fit{start.toMSecsSinceEpoch()});
  qsizetype unsettled = fits.size();
  // For 10:00-11:00 on a lane with tasks 09:30-10:30, 11:00-12:00 and 13:30-14:00, the candidate
  // moves to 10:30, then to 12:00 because 11:00 is before 11:30. The third task starts after
  // 13:00, so the lane settles at 12:00.
  const Status walked = db_->walkScheduledSpansEndingAfter(start, [&](const LaneSpan& task) {
    const auto fit = fits.find(task.trackId);
    if (fit == fits.end() || fit->settled || ignoring.contains(task.id)) return true;
    if (task.startMs >= fit->candidateMs + lengthMs) {
      fit->settled = true;
      // Ends the walk once the last lane is settled, so the rest of the schedule need not be read.
      return --unsettled > 0;
    }
    // The maximum matters when tasks on a lane overlap: a short task inside a longer one must not
    // pull the candidate back.
    fit->candidateMs = std::max(fit->candidateMs, task.endMs);
    return true;
  });
  if (!walked) return Outcome::failure(walked.error());
  std::optional<Placement> best;
  // A lane that was not settled is free from its candidate onwards, so it competes on equal terms.
  // Only a strictly earlier start replaces the best, which leaves ties with the lane that comes
  // first in the order.
  for (const Track& lane : *order) {
    const QDateTime candidate = QDateTime::fromMSecsSinceEpoch(fits.value(lane.id).candidateMs);
    if (!best || candidate < best->start) {
      best = Placement{candidate, candidate.addMSecs(lengthMs), lane.id};
    }
  }
  return Outcome::success(*best);
}

Result<Track> TaskLaneStore::addTrack(const QString& name) {
  using Outcome = Result<Track>;
  auto lanes = db_->getAllTracks();
  if (!lanes) return Outcome::failure(lanes.error());
  Track lane;
  lane.id = newId();
  lane.name = name;
  lane.position = nextPosition(*lanes);
  lane.createdAt = now();
  if (Status saved = db_->upsertTrack(lane.toCompanion()); !saved) {
    return Outcome::failure(saved.error());
  }
  return Outcome::success(lane);
}

Result<QString> TaskLaneStore::nextTrackName() {
  // The whole name must match, so "Lane 2b" or a renamed lane does not affect the numbering.
  static const QRegularExpression kLaneName(QStringLiteral("^Lane (\\d+)$"));
  auto lanes = db_->getAllTracks();
  if (!lanes) return Result<QString>::failure(lanes.error());
  // Numbers are compared as digit strings, so a name too long for any integer type still counts.
  QString highest = QStringLiteral("0");
  const auto greater = [](const QString& a, const QString& b) {
    // A longer string is the larger number only because leading zeros are stripped before the
    // comparison; "10" then beats "9".
    return a.size() != b.size() ? a.size() > b.size() : a > b;
  };
  for (const Track& lane : *lanes) {
    const auto match = kLaneName.match(lane.name);
    if (!match.hasMatch()) continue;
    QString digits = match.captured(1);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (greater(digits, highest)) highest = digits;
  }
  // Adds one by hand, carrying over trailing nines: "199" becomes "200" and "99" becomes "100".
  // With no numbered lane the start is "0", giving "Lane 1". Gaps are not refilled, so lanes 1 and
  // 3 lead to "Lane 4".
  QString next = highest;
  int i = static_cast<int>(next.size()) - 1;
  while (i >= 0 && next[i] == QLatin1Char('9')) next[i--] = QLatin1Char('0');
  if (i < 0) {
    next.prepend(QLatin1Char('1'));
  } else {
    next[i] = QChar(next[i].unicode() + 1);
  }
  return Result<QString>::success(QStringLiteral("Lane ") + next);
}

Result<Track> TaskLaneStore::addNextTrack() {
  auto name = nextTrackName();
  if (!name) return Result<Track>::failure(name.error());
  return addTrack(*name);
}

Status TaskLaneStore::renameTrack(const QString& id, const QString& name) {
  TracksCompanion fields;
  fields.name = name;
  auto renamed = db_->updateTrackFields(id, fields);
  return renamed ? Status::success() : Status::failure(renamed.error());
}

Result<bool> TaskLaneStore::deleteTrackIfEmpty(const QString& id) {
  using Outcome = Result<bool>;
  // The default lane is kept even when it is empty.
  if (id == QLatin1String(kDefaultLaneId)) return Outcome::success(false);
  // The count and the delete share one transaction, so the decision and the removal belong
  // together. False means the lane was kept, which is not a failure.
  return db_->transaction([&] {
    auto count = db_->countBlocksInTrack(id);
    if (!count) return Outcome::failure(count.error());
    if (*count > 0) return Outcome::success(false);
    if (Status deleted = db_->deleteTrackRow(id); !deleted) {
      return Outcome::failure(deleted.error());
    }
    return Outcome::success(true);
  });
}

Result<Track> TaskLaneStore::ensureClanLane(const QString& cospaceId) {
  using Outcome = Result<Track>;
  auto lanes = db_->getAllTracks();
  if (!lanes) return Outcome::failure(lanes.error());
  for (const Track& lane : *lanes) {
    if (lane.cospaceId != cospaceId) continue;
    if (!lane.archivedAt) return Outcome::success(lane);
    // Reopening changes only the archive time, so the lane keeps its id, and with it the tasks
    // that refer to it, as well as its name and position.
    const Track reopened = lane.copyWith({.archivedAt = Slot<QDateTime>::null()});
    if (Status saved = db_->upsertTrack(reopened.toCompanion()); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(reopened);
  }
  Track lane;
  lane.id = newId();
  // This name does not fit the numbered pattern, so nextTrackName passes over it.
  lane.name = QStringLiteral("My lane");
  lane.position = nextPosition(*lanes);
  lane.createdAt = now();
  lane.cospaceId = cospaceId;
  if (Status saved = db_->upsertTrack(lane.toCompanion()); !saved) {
    return Outcome::failure(saved.error());
  }
  return Outcome::success(lane);
}

// Answers a group only when each id has a row and all rows carry the same group. An empty list, an
// unknown id, an ungrouped task or two different groups give nothing.
Result<std::optional<QString>> TaskLaneStore::sharedGroupId(const QStringList& ids) {
  using Outcome = Result<std::optional<QString>>;
  std::optional<QString> group;
  for (const QString& id : ids) {
    auto row = db_->getBlock(id);
    if (!row) return Outcome::failure(row.error());
    if (!row.value() || !(*row)->groupId) return Outcome::success(std::nullopt);
    if (group && *group != *(*row)->groupId) return Outcome::success(std::nullopt);
    group = (*row)->groupId;
  }
  return Outcome::success(group);
}

// Gives back the row with a lane that exists, for rows whose lane may have been removed. The
// result is a copy that the caller still has to write.
Result<TaskBlock> TaskLaneStore::onExistingLane(const TaskBlock& row) {
  using Outcome = Result<TaskBlock>;
  if (row.deleted) return Outcome::success(row);
  auto lanes = db_->getAllTracks();
  if (!lanes) return Outcome::failure(lanes.error());
  // Archived lanes are in this list too, so a task on one stays where it is.
  const bool laneExists = std::any_of(lanes->begin(), lanes->end(),
                                      [&](const Track& lane) { return lane.id == row.trackId; });
  if (laneExists) return Outcome::success(row);
  TaskBlock moved = row;
  // An unscheduled task takes up no time on a lane, so the first usable lane will do and its times
  // stay unchanged.
  if (row.unscheduled) {
    auto order = usableLanes(row.trackId);
    if (!order) return Outcome::failure(order.error());
    moved.trackId = order->front().id;
    return Outcome::success(moved);
  }
  // The missing lane has no space to look up, so the search covers lanes outside any space. The
  // times may move later if none is free.
  auto placed = placeRange(row.start, row.end, row.trackId, row.id);
  if (!placed) return Outcome::failure(placed.error());
  moved.start = placed->start;
  moved.end = placed->end;
  moved.trackId = placed->trackId;
  return Outcome::success(moved);
}

}  // namespace nolvex
