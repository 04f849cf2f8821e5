/*
 * Moves and resizes stored tasks by reading the rows, working out new times, checking them against
 * the scheduled spans in the database and then writing through mutate or inStep. Moving or
 * resizing a single task may switch its lane through the lane store, while moveMany and rippleMove
 * keep tasks on their own lanes and refuse as a whole. lanesFor only chooses lanes for a batch,
 * and moveHabitForward writes its answer. An error travels as a failed Result, whereas a refused
 * move is a success holding an empty optional or false, so callers must test both.
 */
#include <algorithm>

#include "data/AppDatabase.h"
#include "models/habits/Habits.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskLaneRules.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {

namespace {

// Used only when a resize would leave a zero or negative range; a shorter positive range is kept
// as given.
constexpr qint64 kShortestResizeSeconds = 300;

// "09:00 → 10:00", with ", another lane" when the task changed lanes.
QString movedDetail(const QDateTime& from, const QDateTime& to, bool laneChanged) {
  QString detail = formatClock(from) + QStringLiteral(" → ") + formatClock(to);
  if (laneChanged) detail += QStringLiteral(", another lane");
  return detail;
}

// Seconds are dropped: 09:30:45 gives 570.
int minuteOfDay(const QDateTime& time) {
  return time.time().hour() * 60 + time.time().minute();
}

QString countedLabel(const QString& verb, qsizetype count) {
  return verb + QLatin1Char(' ') + QString::number(count) + QStringLiteral(" blocks");
}

// Both ends move by the same amount, so the length is kept. The caller passes updatedAt so that
// the rows of a batch share one timestamp; lane and history stay as they were.
TaskBlock shifted(const TaskBlock& task, TaskMoveStore::Shift shift, const QDateTime& updatedAt) {
  TaskBlock copy = task;
  copy.start = task.start.addMSecs(shift.count());
  copy.end = task.end.addMSecs(shift.count());
  copy.updatedAt = updatedAt;
  return copy;
}

}  // namespace

TaskMoveStore::TaskMoveStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskMoveStore::~TaskMoveStore() = default;

// Excludes the task's own id from the lane search, so its old slot cannot block a small shift. The
// habit follow-up comes after the move has succeeded, because a refused move must leave the series
// alone.
Result<std::optional<TaskBlock>> TaskMoveStore::moveBlock(const QString& id, Shift shift) {
  using Outcome = Result<std::optional<TaskBlock>>;
  auto stored = db_->getBlock(id);
  // A read error, a missing task and a zero shift all hand back exactly what was read.
  if (!stored || !stored.value() || shift.count() == 0) return stored;
  const TaskBlock before = **stored;
  const QDateTime start = before.start.addMSecs(shift.count());
  const QDateTime end = before.end.addMSecs(shift.count());
  auto lane = repository_.lanes().resolveTrackForRange(start, end, before.trackId, before.id);
  if (!lane) return Outcome::failure(lane.error());
  if (!lane.value()) return Outcome::success(std::nullopt);
  auto moved = moveTo(before, start, end, **lane);
  if (!moved || !moved.value()) return moved;
  if (Status habit = moveHabitForward(before, start); !habit) {
    return Outcome::failure(habit.error());
  }
  return moved;
}

// Takes the difference in minutes of the day and adds it to the later instances. From 08:00 to
// 09:30 it is 570 - 480 = 90, so a later instance at 08:00 goes to 09:30, and one that sat at
// 07:00 goes to 08:30 and not to 09:30.
Status TaskMoveStore::moveHabitForward(const TaskBlock& before, const QDateTime& newStart) {
  if (!Habits::marks(before) || !before.recurrenceId) return Status::success();
  const int shiftMinutes = minuteOfDay(newStart) - minuteOfDay(before.start);
  // A move that changes only the date leaves the difference at 0, so the rest of the series stays
  // where it is.
  if (shiftMinutes == 0) return Status::success();
  return inStep(QStringLiteral("Move habit"), [&](WriteStep& step) {
    auto series = db_->getRecurrenceInstances(*before.recurrenceId);
    if (!series) return Status::failure(series.error());
    QList<MovePair> pairs;
    for (const TaskBlock& instance : *series) {
      // Later is measured from the old start, which before still holds. The moved instance already
      // has its new time and must not shift twice; tray and completed instances keep theirs.
      if (instance.id == before.id || instance.unscheduled || instance.start <= before.start ||
          TaskBlockX::blockState(instance) == BlockState::completed) {
        continue;
      }
      TaskBlock later = instance;
      later.start = instance.start.addSecs(shiftMinutes * 60);
      later.end = instance.end.addSecs(shiftMinutes * 60);
      pairs.push_back({instance, later});
    }
    auto lanes = lanesFor(pairs);
    if (!lanes) return Status::failure(lanes.error());
    for (const MovePair& pair : pairs) {
      const std::optional<QString> lane = lanes->value(pair.after.id);
      // An instance without a free lane keeps its old time and lane while the others still move.
      if (!lane) continue;
      TaskBlock placed = pair.after;
      placed.trackId = *lane;
      if (Status saved = writeBlock(step, pair.before, placed); !saved) return saved;
    }
    return Status::success();
  });
}

// Works in two passes: the first shifts copies and checks each one, the second writes them. A
// collision returns before the step is opened.
Result<bool> TaskMoveStore::moveMany(const QSet<QString>& ids, Shift shift) {
  using Outcome = Result<bool>;
  if (shift.count() == 0) return Outcome::success(true);
  // Only the moved rows and the tasks near where each lands are read, never the whole history.
  TaskBlocks tasks;
  for (const QString& id : ids) {
    auto stored = db_->getBlock(id);
    if (!stored) return Outcome::failure(stored.error());
    // Missing and deleted ids are skipped, not refused, so a set of nothing else ends as true with
    // no write.
    if (*stored && !(*stored)->deleted) tasks.push_back(**stored);
  }
  // A QSet has no fixed iteration order; sorting by start and then id makes the checks and writes
  // run in a repeatable order.
  std::sort(tasks.begin(), tasks.end(), [](const TaskBlock& a, const TaskBlock& b) {
    return a.start != b.start ? a.start < b.start : a.id < b.id;
  });
  const QDateTime at = now();
  TaskBlocks moving;
  for (const TaskBlock& task : tasks) {
    TaskBlock copy = shifted(task, shift, at);
    auto near = db_->getScheduledSpansOverlapping(copy.start, copy.end);
    if (!near) return Outcome::failure(near.error());
    // Ignoring the whole set lets its members take each other's old slots: 09:00 to 10:00 and
    // 10:00 to 11:00 can both go one hour later on the same lane.
    if (laneBusy(*near, copy.trackId, copy.start, copy.end, ids)) return Outcome::success(false);
    moving.push_back(std::move(copy));
  }
  if (moving.empty()) return Outcome::success(true);
  return inStep(countedLabel(QStringLiteral("Move"), moving.size()), [&](WriteStep& step) {
    for (size_t i = 0; i < moving.size(); ++i) {
      // moving received one copy per task in the order of tasks, so the same index pairs the old
      // row with the new one.
      if (Status saved = writeBlock(step, tasks[i], moving[i]); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    return Outcome::success(true);
  });
}

// Shifts the lead and its followers as one rigid group, so the gaps between them are kept. A
// backward shift can be refused too: a lead at 10:00 moved back 30 minutes runs into an earlier
// task on its lane that lasts from 09:00 to 09:45.
Result<bool> TaskMoveStore::rippleMove(const QString& id, Shift shift) {
  using Outcome = Result<bool>;
  if (shift.count() == 0) return Outcome::success(true);
  auto stored = db_->getBlock(id);
  if (!stored) return Outcome::failure(stored.error());
  if (!stored.value()) return Outcome::success(false);
  const TaskBlock& lead = **stored;
  // The followers are the later scheduled tasks on the lead's lane; only they and the tasks near
  // where each lands are read, never the whole history.
  auto later = db_->getScheduledOnLaneFrom(lead.trackId, lead.start);
  if (!later) return Outcome::failure(later.error());
  TaskBlocks moving{lead};
  for (const TaskBlock& task : *later) {
    // The query begins at the lead's own start and can return the lead itself, which is already
    // first in the list and must not be written or counted twice.
    if (task.id != lead.id) moving.push_back(task);
  }
  QSet<QString> ignoring{lead.id};
  // The database still shows the old spans of the moving tasks, so without this a follower's
  // present slot would block the task ahead of it.
  for (const TaskBlock& task : moving) ignoring.insert(task.id);
  const QDateTime at = now();
  for (const TaskBlock& task : moving) {
    const TaskBlock copy = shifted(task, shift, at);
    auto near = db_->getScheduledSpansOverlapping(copy.start, copy.end);
    if (!near) return Outcome::failure(near.error());
    if (laneBusy(*near, copy.trackId, copy.start, copy.end, ignoring)) {
      return Outcome::success(false);
    }
  }
  // The count includes the lead: with three followers the label is "Ripple 4 blocks".
  const QString label = moving.size() == 1 ? QStringLiteral("Move block")
                                           : countedLabel(QStringLiteral("Ripple"), moving.size());
  return inStep(label, [&](WriteStep& step) {
    for (const TaskBlock& task : moving) {
      // Rebuilt with the same shift and timestamp as in the check, so the range written is the
      // range that was tested.
      if (Status saved = writeBlock(step, task, shifted(task, shift, at)); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    return Outcome::success(true);
  });
}

// Reads no database, so the answer is only as complete as the list passed in.
QSet<QString> TaskMoveStore::rippleFollowers(const TaskBlock& task, const TaskBlocks& tasks) {
  QSet<QString> ids;
  for (const TaskBlock& other : tasks) {
    if (other.id != task.id && other.trackId == task.trackId && other.start >= task.start) {
      ids.insert(other.id);
    }
  }
  return ids;
}

Result<std::optional<TaskBlock>> TaskMoveStore::resizeBlock(
    const QString& id, const std::optional<QDateTime>& newStart,
    const std::optional<QDateTime>& newEnd) {
  using Outcome = Result<std::optional<TaskBlock>>;
  auto stored = db_->getBlock(id);
  if (!stored || !stored.value()) return stored;
  const TaskBlock before = **stored;
  QDateTime start = newStart.value_or(before.start);
  QDateTime end = newEnd.value_or(before.end);
  // The start wins when an end was given, otherwise the end does. For a task from 09:00 to 10:00,
  // a new end of 08:30 becomes 09:05, and a new start of 10:30 alone becomes 09:55.
  if (end <= start) {
    if (newEnd) {
      end = start.addSecs(kShortestResizeSeconds);
    } else {
      start = end.addSecs(-kShortestResizeSeconds);
    }
  }
  // A longer range may run into a neighbour; the task then changes lane and keeps the requested
  // range.
  auto lane = repository_.lanes().resolveTrackForRange(start, end, before.trackId, before.id);
  if (!lane) return Outcome::failure(lane.error());
  if (!lane.value()) return Outcome::success(std::nullopt);
  const QString trackId = **lane;
  const auto length = [](const QDateTime& from, const QDateTime& to) {
    return formatDuration(std::chrono::milliseconds(from.msecsTo(to)));
  };
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.start = start;
        copy.end = end;
        copy.trackId = trackId;
        return withHistory(
            copy, HistoryEventType::resized,
            length(before.start, before.end) + QStringLiteral(" → ") + length(start, end));
      },
      QStringLiteral("Resize block"));
}

// Looks for no other lane or time, unlike moveBlock: the request fits exactly or is refused.
Result<std::optional<TaskBlock>> TaskMoveStore::relocateBlock(const QString& id,
                                                              const QDateTime& start,
                                                              const QDateTime& end,
                                                              const QString& trackId) {
  using Outcome = Result<std::optional<TaskBlock>>;
  if (!start.isValid() || !end.isValid() || end <= start) return Outcome::success(std::nullopt);
  auto stored = db_->getBlock(id);
  if (!stored || !stored.value()) return stored;
  const TaskBlock before = **stored;
  auto lanes = db_->getAllTracks();
  if (!lanes) return Outcome::failure(lanes.error());
  const Tracks order = laneOrder(*lanes, before.trackId);
  const bool offered = std::any_of(order.begin(), order.end(),
                                   [&](const Track& lane) { return lane.id == trackId; });
  if (!offered) return Outcome::success(std::nullopt);
  // A tray task skips the overlap check. For a scheduled one its own id is ignored, so it can be
  // moved within its old slot.
  if (!before.unscheduled) {
    auto spans = db_->getScheduledSpansOverlapping(start, end);
    if (!spans) return Outcome::failure(spans.error());
    if (laneBusy(*spans, trackId, start, end, {before.id})) return Outcome::success(std::nullopt);
  }
  return moveTo(before, start, end, trackId);
}

// Edits the row that mutate hands in, so its other fields are carried over; before only supplies
// the old start and lane for the history text.
Result<std::optional<TaskBlock>> TaskMoveStore::moveTo(const TaskBlock& before,
                                                       const QDateTime& start, const QDateTime& end,
                                                       const QString& trackId) {
  return mutate(
      before.id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.start = start;
        copy.end = end;
        copy.trackId = trackId;
        return withHistory(copy, HistoryEventType::moved,
                           movedDetail(before.start, start, trackId != before.trackId));
      },
      QStringLiteral("Move block"));
}

// Places the pairs greedily in list order, so an earlier pair gets the first pick. The list of
// occupied spans starts with neighbours outside the batch and grows with each pair's outcome.
Result<QHash<QString, std::optional<QString>>> TaskMoveStore::lanesFor(
    const QList<MovePair>& pairs) {
  using Outcome = Result<QHash<QString, std::optional<QString>>>;
  QHash<QString, std::optional<QString>> chosen;
  if (pairs.isEmpty()) return Outcome::success(chosen);
  auto lanes = db_->getAllTracks();
  if (!lanes) return Outcome::failure(lanes.error());
  QDateTime from = pairs.first().after.start;
  QDateTime to = pairs.first().after.end;
  QSet<QString> moved;
  for (const MovePair& pair : pairs) {
    moved.insert(pair.before.id);
    from = std::min(from, pair.after.start);
    to = std::max(to, pair.after.end);
  }
  // Only tasks overlapping the span of the batch can stand in the way.
  auto nearby = db_->getScheduledSpansOverlapping(from, to);
  if (!nearby) return Outcome::failure(nearby.error());
  LaneSpans occupied;
  // Leaving out the batch's old slots lets two tasks of equal length trade places on one lane.
  std::copy_if(nearby->begin(), nearby->end(), std::back_inserter(occupied),
               [&](const LaneSpan& task) { return !moved.contains(task.id); });
  for (const MovePair& pair : pairs) {
    std::optional<QString> lane;
    if (!pair.after.unscheduled) {
      for (const Track& candidate : laneOrder(*lanes, pair.after.trackId)) {
        if (!laneBusy(occupied, candidate.id, pair.after.start, pair.after.end)) {
          lane = candidate.id;
          break;
        }
      }
    }
    chosen.insert(pair.after.id, lane);
    // A scheduled task that found no lane stays put, so its old range and lane count as occupied
    // for the pairs after it.
    const TaskBlock& placed = lane ? pair.after : pair.before;
    if (!placed.unscheduled) {
      occupied.push_back(LaneSpan{placed.id, lane.value_or(placed.trackId),
                                  placed.start.toMSecsSinceEpoch(),
                                  placed.end.toMSecsSinceEpoch()});
    }
  }
  return Outcome::success(chosen);
}

}  // namespace nolvex
