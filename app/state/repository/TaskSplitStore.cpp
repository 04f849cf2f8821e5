/*
 * Divides a task into an earlier piece and a continuation, and ties tasks into groups. The earlier
 * piece keeps the stored row's id with a new end, and the continuation is a new row with the same
 * root. Splitting, cutting and moving the rest to tomorrow each load a live task, check the
 * moment, build both pieces and pass them to writePieces, which stores them in one step. Grouping
 * and ungrouping change only the group id and the update time.
 */
#include "state/repository/TaskSplitStore.h"
#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "models/task/FreshTask.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

QString quoted(const QString& title) {
  return QLatin1Char('"') + title + QLatin1Char('"');
}

// Both ends are excluded, so each piece has some length: for a task from 10:00 to 11:00, neither
// 10:00 nor 11:00 is accepted.
bool inside(const TaskBlock& task, const QDateTime& moment) {
  return moment > task.start && moment < task.end;
}

const QString kSplitOutside = QStringLiteral("Split point must fall strictly inside the block");

}  // namespace

TaskSplitStore::TaskSplitStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskSplitStore::~TaskSplitStore() = default;

TaskBlock TaskSplitStore::continuationOf(const TaskBlock& task, const QDateTime& start,
                                         const QDateTime& end, const QString& trackId,
                                         const QDateTime& now,
                                         const std::optional<QString>& detail) {
  // freshTaskFrom makes the row with its own id and a split entry in its history. The links set
  // below are added by hand.
  TaskBlock row = freshTaskFrom(
      task, {.id = nolvex::newId(),
             .start = start,
             .end = end,
             .trackId = trackId,
             .at = now,
             .event = HistoryEventType::split,
             .detail = detail.value_or(QStringLiteral("Continued from ") + quoted(task.title))});
  // The shared root is what getSegments looks pieces up by, so losing it would part the
  // continuation from its task.
  row.rootTaskId = task.rootTaskId;
  row.recurrenceId = task.recurrenceId;
  row.groupId = task.groupId;
  row.streakGroupId = task.streakGroupId;
  row.dueAt = task.dueAt;
  return row;
}

// For a task from 9:00 to 10:00, a call at 9:20 gives 9:20, and a call at 14:00 gives the middle,
// 9:30.
QDateTime TaskSplitStore::defaultCutPoint(const TaskBlock& task, const QDateTime& now) {
  if (inside(task, now)) return now;
  return task.start.addMSecs(task.start.msecsTo(task.end) / 2);
}

// Expects before to be the row as stored, since writeBlock gets it as the old state of the first
// piece. The continuation has no old state, hence the nullopt.
Result<TaskSplitStore::SplitPieces> TaskSplitStore::writePieces(const QString& label,
                                                                const TaskBlock& before,
                                                                const SplitPieces& pieces) {
  using Outcome = Result<SplitPieces>;
  return inStep(label, [&](WriteStep& step) {
    if (Status saved = writeBlock(step, before, pieces.first); !saved) {
      return Outcome::failure(saved.error());
    }
    if (Status saved = writeBlock(step, std::nullopt, pieces.continuation); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(pieces);
  });
}

Result<TaskSplitStore::SplitPieces> TaskSplitStore::splitBlock(const QString& id,
                                                               const QDateTime& at) {
  using Outcome = Result<SplitPieces>;
  auto stored = requireLiveTask(id);
  if (!stored) return Outcome::failure(stored.error());
  const TaskBlock& task = *stored;
  if (!inside(task, at)) return Outcome::failure(kSplitOutside);
  // The change is made on a copy because task is still needed unshortened, for the end of the
  // continuation and as the old state in writePieces.
  TaskBlock first = task;
  first.end = at;
  first =
      withHistory(first, HistoryEventType::split, QStringLiteral("Split at ") + formatClock(at));
  const TaskBlock rest = continuationOf(task, at, task.end, task.trackId, now());
  return writePieces(QStringLiteral("Split block"), task, {first, rest});
}

Result<TaskSplitStore::SplitPieces> TaskSplitStore::cutBlock(const QString& id,
                                                             const QDateTime& cutStart,
                                                             const QDateTime& cutEnd) {
  using Outcome = Result<SplitPieces>;
  auto stored = requireLiveTask(id);
  if (!stored) return Outcome::failure(stored.error());
  const TaskBlock& task = *stored;
  // A task from 9:00 to 12:00 cut from 10:00 to 10:30 leaves 9:00 to 10:00 and 10:30 to 12:00. A
  // cut that touches either end would leave an empty piece and is refused, as is one whose end is
  // not after its start.
  if (!(cutStart > task.start && cutEnd < task.end && cutEnd > cutStart)) {
    return Outcome::failure(QStringLiteral("Cut span must fall strictly inside the block"));
  }
  // A task already in a group keeps it, so its pieces stay with the other members; otherwise a new
  // group is made for the two.
  const QString groupId = task.groupId.value_or(newId());
  TaskBlock first = task;
  first.end = cutStart;
  first.groupId = groupId;
  first = withHistory(first, HistoryEventType::split,
                      QStringLiteral("Cut at ") + formatClock(cutStart));
  TaskBlock rest = continuationOf(task, cutEnd, task.end, task.trackId, now());
  // continuationOf copied the group of the original task, which may be empty, so the chosen one is
  // set again here.
  rest.groupId = groupId;
  return writePieces(QStringLiteral("Cut block"), task, {first, rest});
}

Result<TaskSplitStore::SplitPieces> TaskSplitStore::splitToTomorrow(
    const QString& id, const std::optional<QDateTime>& at) {
  using Outcome = Result<SplitPieces>;
  auto stored = requireLiveTask(id);
  if (!stored) return Outcome::failure(stored.error());
  const TaskBlock& task = *stored;
  const QDateTime moment = at.value_or(defaultCutPoint(task, now()));
  // The default moment is checked too: a task of zero length has its middle at its start and is
  // refused.
  if (!inside(task, moment)) return Outcome::failure(kSplitOutside);
  const qint64 restMs = moment.msecsTo(task.end);
  // Built from the next date and the same clock time rather than by adding 24 hours, so 15:15
  // stays 15:15 when the clocks change overnight.
  const QDateTime tomorrow(moment.date().addDays(1), moment.time());
  TaskBlock first = task;
  first.end = moment;
  first = withHistory(first, HistoryEventType::split,
                      QStringLiteral("Stopped at ") + formatClock(moment) +
                          QStringLiteral(", rest moved to tomorrow"));
  // The rest keeps its length: a task from 14:00 to 16:00 stopped at 15:15 asks for 45 minutes
  // from 15:15 tomorrow. Placing comes before any write, so if no slot is given the original keeps
  // its full length.
  auto placed =
      repository_.lanes().placeRange(tomorrow, tomorrow.addMSecs(restMs), task.trackId, task.id);
  if (!placed) return Outcome::failure(placed.error());
  // Uses the range and lane that placeRange returned, which may differ from those asked for.
  const TaskBlock rest = continuationOf(task, placed->start, placed->end, placed->trackId, now(),
                                        QStringLiteral("Rest of ") + quoted(task.title) +
                                            QStringLiteral(", moved from ") + formatClock(moment));
  return writePieces(QStringLiteral("Move rest to tomorrow"), task, {first, rest});
}

Result<std::optional<TaskBlock>> TaskSplitStore::joinGroup(const QString& id,
                                                           const QString& groupId) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.groupId = groupId;
        copy.updatedAt = now();
        return copy;
      },
      QStringLiteral("Join group"));
}

Result<QString> TaskSplitStore::groupBlocks(const QStringList& ids) {
  using Outcome = Result<QString>;
  // Made before the tasks are read, so the caller gets an id even if none of them exists.
  const QString groupId = newId();
  return inStep(QStringLiteral("Group blocks"), [&](WriteStep& step) {
    for (const QString& id : ids) {
      auto stored = db_->getBlock(id);
      if (!stored) return Outcome::failure(stored.error());
      // Unknown ids are passed over, while a failed read or write ends the step with a failure.
      if (!stored.value()) continue;
      TaskBlock copy = **stored;
      copy.groupId = groupId;
      copy.updatedAt = now();
      if (Status saved = writeBlock(step, **stored, copy); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    return Outcome::success(groupId);
  });
}

Status TaskSplitStore::ungroup(const QString& groupId) {
  return inStep(QStringLiteral("Ungroup blocks"), [&](WriteStep& step) {
    // The members are read inside the step, and each is then written with the row just read as its
    // old state.
    auto tasks = db_->getGroupMembers(groupId);
    if (!tasks) return Status::failure(tasks.error());
    for (const TaskBlock& task : *tasks) {
      TaskBlock copy = task;
      copy.groupId.reset();
      copy.updatedAt = now();
      if (Status saved = writeBlock(step, task, copy); !saved) return saved;
    }
    return Status::success();
  });
}

Result<TaskBlocks> TaskSplitStore::getSegments(const QString& rootTaskId) {
  return db_->getSegmentsOf(rootTaskId);
}

}  // namespace nolvex
