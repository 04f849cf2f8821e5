/*
 * Creates tasks, moves them between the tray and the schedule, and passes reads and watches on to
 * the database. New tasks come from createBlock or createUnscheduled, which settle the range and
 * lane and then share writeNewTask. Scheduling places the task first and then changes the stored
 * row through mutate. The personal reads filter live tasks by their lanes, and most of the
 * remaining methods forward straight to the database.
 */
#include "state/repository/TaskStore.h"
#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "data/TaskSubsetQueries.h"
#include "models/page/PageBlock.h"
#include "models/page/PageBlockFactory.h"
#include "models/task/ClanTimelines.h"
#include "models/task/FreshTask.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/RepositoryCore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

// Fifteen minutes, the length createBlock gives a task whose end is missing or not after its
// start.
constexpr qint64 kShortestSeconds = 900;
// One hour, the length asked for when a task goes straight to the tray; scheduleBlock later takes
// its default length from the stored range.
constexpr qint64 kTrayTaskSeconds = 3600;

// The next half-hour mark after now: 10:00-10:29 give 10:30, 10:30-10:59 give 11:00.
QDateTime nextHalfHour(const QDateTime& now) {
  // Rebuilding the time from the hour alone drops minutes, seconds and milliseconds, so the result
  // lands exactly on the mark.
  const QDateTime hour(now.date(), QTime(now.time().hour(), 0));
  // addSecs carries into the next day: 23:45 gives 0:00 tomorrow. A time exactly on the hour moves
  // on as well, so 10:00 gives 10:30.
  return hour.addSecs(now.time().minute() <= 29 ? 1800 : 3600);
}

}  // namespace

TaskStore::TaskStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskStore::~TaskStore() = default;

quint32 TaskStore::nextAutoColor() {
  // The draw is used directly as an index, so it must stay below the number of colours passed in.
  return kAutoColors[core_->draw(kAutoColors.size())];
}

Result<TaskBlock> TaskStore::createBlock(const QDateTime& start, const QDateTime& end,
                                         const NewBlockOptions& options) {
  using Outcome = Result<TaskBlock>;
  return inStep(QStringLiteral("Create block"), [&](WriteStep& step) {
    // A start of 10:00 with an end of 9:00, or with an invalid one, becomes 10:00 to 10:15.
    LanePlacement placed{start,
                         end.isValid() && end > start ? end : start.addSecs(kShortestSeconds),
                         options.trackId};
    // An unscheduled task keeps the range and lane it was given, since it takes no slot on the
    // schedule.
    if (!options.unscheduled) {
      auto fitted = repository_.lanes().placeRange(placed.start, placed.end, placed.trackId);
      if (!fitted) return Outcome::failure(fitted.error());
      placed = std::move(fitted).value();
    }
    return writeNewTask(step, placed, options);
  });
}

// Expects the range and lane to be settled already and writes them as they are. It must run inside
// a step, which supplies the ids of the task and its page blocks and receives the write.
Result<TaskBlock> TaskStore::writeNewTask(WriteStep& step, const LanePlacement& placed,
                                          const NewBlockOptions& options) {
  const QDateTime at = now();
  TaskBlock row = freshTask({.id = step.newId(),
                             .start = placed.start,
                             .end = placed.end,
                             .trackId = placed.trackId,
                             .at = at,
                             .event = HistoryEventType::created,
                             .detail = QStringLiteral("Created")});
  row.title = options.title;
  // The argument of value_or is evaluated in any case, so a colour is drawn for each new task,
  // even one that brings its own.
  row.colorValue = options.color.value_or(nextAutoColor());
  row.pageBlocksJson = encodePageBlocks(defaultPageBlocks([&step] { return step.newId(); }));
  row.unscheduled = options.unscheduled;
  // The callback is optional and must be tested first. It runs before the write, when the row is
  // not stored yet.
  if (companion().sawNewTask) companion().sawNewTask(row, at);
  if (Status saved = writeBlock(step, std::nullopt, row); !saved) {
    return Result<TaskBlock>::failure(saved.error());
  }
  return Result<TaskBlock>::success(row);
}

Result<TaskBlock> TaskStore::createUnscheduled(const QString& title) {
  using Outcome = Result<TaskBlock>;
  return inStep(QStringLiteral("Create block"), [&](WriteStep& step) {
    const QDateTime at = now();
    const NewBlockOptions options{.title = title, .unscheduled = true};
    // Unlike createBlock with the unscheduled option, this does ask for a slot, starting now, so
    // the tray task is stored with a placed range and lane.
    auto placed = repository_.lanes().placeRange(at, at.addSecs(kTrayTaskSeconds), options.trackId);
    if (!placed) return Outcome::failure(placed.error());
    return writeNewTask(step, *placed, options);
  });
}

Result<std::optional<TaskBlock>> TaskStore::scheduleBlock(const QString& id,
                                                          const ScheduleOptions& when) {
  using Outcome = Result<std::optional<TaskBlock>>;
  // The step itself goes unused because mutate does the writing; it is opened so that reading,
  // placing and changing the row happen under one label.
  return inStep(QStringLiteral("Schedule task"), [&](WriteStep&) {
    auto stored = db_->getBlock(id);
    if (!stored) return Outcome::failure(stored.error());
    // A missing task is no error: the caller gets success with an empty value.
    if (!stored.value()) return Outcome::success(std::nullopt);
    const TaskBlock& row = **stored;
    const QDateTime start = when.start.value_or(nextHalfHour(now()));
    // Without a given length the task keeps its stored one, so a row from 9:00 to 9:45 asks for
    // 2700 seconds from the new start.
    const qint64 seconds = when.seconds.value_or(row.start.secsTo(row.end));
    auto placed =
        repository_.lanes().placeRange(start, start.addSecs(seconds), row.trackId, row.id);
    if (!placed) return Outcome::failure(placed.error());
    const LanePlacement slot = std::move(placed).value();
    return mutate(
        id,
        [&](const TaskBlock& current) {
          TaskBlock copy = current;
          copy.unscheduled = false;
          copy.start = slot.start;
          copy.end = slot.end;
          copy.trackId = slot.trackId;
          // The plan is reset to the slot the task received, so an earlier planned length no
          // longer counts.
          copy.originalPlannedSeconds = slot.start.secsTo(slot.end);
          return withHistory(copy, HistoryEventType::moved,
                             QStringLiteral("Scheduled for ") + formatClock(slot.start));
        },
        QStringLiteral("Schedule task"));
  });
}

// Start, end and lane stay on the row, which lets scheduleBlock reuse the length when the task
// leaves the tray.
Result<std::optional<TaskBlock>> TaskStore::unscheduleBlock(const QString& id) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.unscheduled = true;
        return withHistory(copy, HistoryEventType::moved, QStringLiteral("Moved to the tray"));
      },
      QStringLiteral("Unschedule task"));
}

Result<TaskBlocks> TaskStore::personalBlocks() {
  auto tasks = db_->getAllBlocks();
  if (!tasks) return tasks;
  return personalOf(*tasks);
}

Result<TaskBlocks> TaskStore::personalStartingWithin(const QDateTime& from, const QDateTime& to) {
  // The bounds are passed as whole seconds since the epoch, so milliseconds in from and to have no
  // effect.
  auto tasks = TaskSubsetQueries::scheduledStartingWithin(
      *db_, {from.toSecsSinceEpoch(), to.toSecsSinceEpoch()});
  if (!tasks) return tasks;
  return personalOf(*tasks);
}

// Whether a task is personal is decided with the help of the lanes, so they are read on each call
// and a failed lane read fails the filter. The caller supplies the tasks and may pass just a part
// of them.
Result<TaskBlocks> TaskStore::personalOf(const TaskBlocks& liveTasks) {
  auto lanes = db_->getAllTracks();
  if (!lanes) return Result<TaskBlocks>::failure(lanes.error());
  return Result<TaskBlocks>::success(ClanTimelines::personal(liveTasks, *lanes));
}

// Like the watches below, this hands the receiver on to the database and returns the watch to the
// caller; the store keeps neither.
DatabaseWatch TaskStore::watchAll(WatchReceiver<SharedTaskList> receiver) {
  return db_->watchAll(std::move(receiver));
}

DatabaseWatch TaskStore::watchHasLiveBlocks(WatchReceiver<bool> receiver) {
  return db_->watchHasLiveBlocks(std::move(receiver));
}

DatabaseWatch TaskStore::watchTaskChanges(WatchReceiver<quint64> receiver) {
  return db_->watchTaskChanges(std::move(receiver));
}

DatabaseWatch TaskStore::watchBlock(const QString& id,
                                    WatchReceiver<std::optional<TaskBlock>> receiver) {
  return db_->watchBlock(id, std::move(receiver));
}

DatabaseWatch TaskStore::watchRange(const QDateTime& from, const QDateTime& to,
                                    WatchReceiver<TaskBlocks> receiver) {
  return db_->watchBlocksInRange(from, to, std::move(receiver));
}

DatabaseWatch TaskStore::watchUnscheduled(WatchReceiver<TaskBlocks> receiver) {
  return db_->watchUnscheduled(std::move(receiver));
}

DatabaseWatch TaskStore::watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver) {
  return db_->watchDeletedBlocks(std::move(receiver));
}

DatabaseWatch TaskStore::watchTracks(WatchReceiver<Tracks> receiver) {
  return db_->watchTracks(std::move(receiver));
}

DatabaseWatch TaskStore::watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver) {
  return db_->watchBlocksWithBoards(std::move(receiver));
}

Result<TaskBlocks> TaskStore::getAllBlocks() {
  return db_->getAllBlocks();
}

Result<qint64> TaskStore::countLiveBlocks() {
  return db_->countLiveBlocks();
}

// Each run reaches take as an rvalue, so the callback may move the rows out instead of copying
// them.
Status TaskStore::forEachLiveRun(size_t runRows, const std::function<bool(TaskBlocks&&)>& take) {
  return db_->forEachLiveRun(runRows, take);
}

Result<TaskBlocks> TaskStore::tasksToPrint() {
  return TaskSubsetQueries::liveRowsToPrint(*db_);
}

Result<QStringList> TaskStore::liveTitlesHolding(const QString& words) {
  return db_->getLiveTitlesHolding(words);
}

// Keeps the order and repeats of the input: if a is not live and b is, then a, b, a gives a, a.
// One failed check discards the list gathered so far.
Result<QStringList> TaskStore::goneAmong(const QStringList& ids) {
  QStringList gone;
  for (const QString& id : ids) {
    auto live = db_->isLiveBlock(id);
    if (!live) return Result<QStringList>::failure(live.error());
    if (!*live) gone.append(id);
  }
  return Result<QStringList>::success(std::move(gone));
}

// The row may be one from the trash, which restoreBlock relies on when it reads the same way, so
// callers that need a live task must check its deleted flag.
Result<std::optional<TaskBlock>> TaskStore::getBlock(const QString& id) {
  return db_->getBlock(id);
}

}  // namespace nolvex
