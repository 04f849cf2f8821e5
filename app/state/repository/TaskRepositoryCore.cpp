/*
 * Creates tasks, moves them between the timeline and the tray, and hands out reads and watches of
 * stored tasks. A scheduled task first goes through placeRange, which answers with the start, end
 * and lane to use, and only then is its row written. Changes to an existing row go through mutate
 * with a function that returns an edited copy. Failures travel back as Result values, while a task
 * that does not exist is a success holding nothing.
 */
#include "core/Ids.h"
#include "data/DatabaseProvider.h"
#include "models/page/PageBlock.h"
#include "models/page/PageBlockFactory.h"
#include "models/task/ClanTimelines.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/LessonHooks.h"
#include "state/repository/RepositoryCore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

// Fifteen minutes, the length given to a new block whose end is missing or not after its start.
constexpr qint64 kShortestSeconds = 900;
// One hour, the length a task made straight for the tray starts with.
constexpr qint64 kTrayTaskSeconds = 3600;

// The next half-hour mark after now: 10:00-10:29 give 10:30, 10:30-10:59 give 11:00.
QDateTime nextHalfHour(const QDateTime& now) {
  // Seconds are dropped, so 10:29:59 still gives 10:30, and a time exactly on a mark moves to the
  // next one: 10:30:00 gives 11:00. Adding seconds carries the date, so 23:45 gives midnight of
  // the following day.
  const QDateTime hour(now.date(), QTime(now.time().hour(), 0));
  return hour.addSecs(now.time().minute() <= 29 ? 1800 : 3600);
}

}  // namespace

// The core goes to the StoreBase part, which is built first, so core_ is ready when the body
// installs the guard.
TaskRepository::TaskRepository(std::shared_ptr<AppDatabase> db, UndoManager& undo,
                               std::shared_ptr<const Clock> clock, CompanionHooks companion)
    : StoreBase(std::make_shared<RepositoryCore>(std::move(db), undo, std::move(clock),
                                                 std::move(companion), IdSource(&nolvex::newId)),
                *this) {
  undo.setRowGuard([this](const TaskBlock& row) { return onExistingLane(row); });
}

UndoManager& TaskRepository::undoManager() {
  return core_->undo();
}

const Clock& TaskRepository::clock() const {
  return core_->clock();
}

// The drawn number is used directly as the index, so it must stay below the size of the palette.
quint32 TaskRepository::nextAutoColor() {
  return kAutoColors[core_->draw(kAutoColors.size())];
}

// The row is built in memory and written once at the end, so a placement that fails returns before
// anything is stored.
Result<TaskBlock> TaskRepository::createBlock(const QDateTime& start, const QDateTime& end,
                                              const NewBlockOptions& options) {
  using Outcome = Result<TaskBlock>;
  return inStep(QStringLiteral("Create block"), [&](WriteStep& step) {
    // With a start of 10:00, an end of 09:00, 10:00 or an invalid one gives 10:00 to 10:15.
    Placement placed{start, end.isValid() && end > start ? end : start.addSecs(kShortestSeconds),
                     options.trackId};
    // An unscheduled task takes no room on the timeline, so it keeps the requested times and lane
    // without a fit. Otherwise the fitted placement replaces all three values.
    if (!options.unscheduled) {
      auto fitted = placeRange(placed.start, placed.end, placed.trackId);
      if (!fitted) return Outcome::failure(fitted.error());
      placed = std::move(fitted).value();
    }
    // Taken once, so the history entry, createdAt and updatedAt carry the same instant.
    const QDateTime at = now();
    TaskBlock row;
    row.id = newId();
    row.title = options.title;
    // The argument of value_or is evaluated in any case, so a colour is drawn even when the caller
    // supplies one.
    row.colorValue = options.color.value_or(nextAutoColor());
    row.start = placed.start;
    row.end = placed.end;
    // Measured on the placed range, which may differ from the requested one.
    row.originalPlannedSeconds = placed.start.secsTo(placed.end);
    row.state = BlockStateX::name(BlockState::upcoming);
    // A new task is its own root; the parts of a task are looked up by this id.
    row.rootTaskId = row.id;
    row.historyJson =
        encodeHistory({HistoryEvent{at, HistoryEventType::created, QStringLiteral("Created")}});
    row.createdAt = at;
    row.updatedAt = at;
    row.trackId = placed.trackId;
    row.priority = TaskPriorityX::name(TaskPriority::none);
    row.pageBlocksJson = encodePageBlocks(defaultPageBlocks([&step] { return step.newId(); }));
    row.unscheduled = options.unscheduled;
    // The list columns start as empty JSON arrays, not as empty strings, so they hold valid JSON
    // from the start.
    for (QString* list : {&row.checklistJson, &row.completedSegmentsJson, &row.attachmentsJson,
                          &row.tagsJson, &row.propertiesJson, &row.commentsJson}) {
      *list = QStringLiteral("[]");
    }
    // The hook is optional, and calling an empty one would throw. It runs before the write, so it
    // also hears of a task whose write then fails.
    if (companion().sawNewTask) companion().sawNewTask(row, at);
    if (Status saved = writeBlock(step, std::nullopt, row); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(row);
  });
}

// The task is first created like a scheduled one, an hour long from now, and so gets a fitted
// range and lane. It is then written again with the tray flag, and that flagged row is returned.
// If the creation fails, its error is passed on and the second write is not tried.
Result<TaskBlock> TaskRepository::createUnscheduled(const QString& title) {
  using Outcome = Result<TaskBlock>;
  return inStep(QStringLiteral("Create block"), [&](WriteStep& step) {
    const QDateTime at = now();
    auto created = createBlock(at, at.addSecs(kTrayTaskSeconds), {.title = title});
    if (!created) return created;
    TaskBlock flagged = std::move(created).value();
    flagged.unscheduled = true;
    flagged.updatedAt = at;
    if (Status saved = writeBlock(step, std::nullopt, flagged); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(flagged);
  });
}

// Finds a slot first and then changes the row. Without options the task keeps its stored length
// and starts at the next half hour: at 10:10 a task of 60 minutes asks for 10:30 to 11:30.
Result<std::optional<TaskBlock>> TaskRepository::scheduleBlock(const QString& id,
                                                               const ScheduleOptions& when) {
  using Outcome = Result<std::optional<TaskBlock>>;
  return inStep(QStringLiteral("Schedule task"), [&](WriteStep&) {
    auto stored = db_->getBlock(id);
    if (!stored) return Outcome::failure(stored.error());
    if (!stored.value()) return Outcome::success(std::nullopt);
    const TaskBlock& row = **stored;
    const QDateTime start = when.start.value_or(nextHalfHour(now()));
    const qint64 seconds = when.seconds.value_or(row.start.secsTo(row.end));
    auto placed = placeRange(start, start.addSecs(seconds), row.trackId, row.id);
    if (!placed) return Outcome::failure(placed.error());
    const Placement slot = std::move(placed).value();
    // The edit starts from the row mutate supplies, so only the fields set here differ from it.
    // The slot was fixed beforehand and is the same one the history text names.
    return mutate(
        id,
        [&](const TaskBlock& current) {
          TaskBlock copy = current;
          copy.unscheduled = false;
          copy.start = slot.start;
          copy.end = slot.end;
          copy.trackId = slot.trackId;
          // The plan starts afresh: the new slot's length replaces the earlier planned length.
          copy.originalPlannedSeconds = slot.start.secsTo(slot.end);
          return withHistory(copy, HistoryEventType::moved,
                             QStringLiteral("Scheduled for ") + formatClock(slot.start));
        },
        QStringLiteral("Schedule task"));
  });
}

// Start, end and lane stay in the row, which is why scheduleBlock can later take the length from
// it.
Result<std::optional<TaskBlock>> TaskRepository::unscheduleBlock(const QString& id) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.unscheduled = true;
        return withHistory(copy, HistoryEventType::moved, QStringLiteral("Moved to the tray"));
      },
      QStringLiteral("Unschedule task"));
}

Result<TaskBlocks> TaskRepository::personalBlocks() {
  auto tasks = db_->getAllBlocks();
  if (!tasks) return tasks;
  return personalOf(*tasks);
}

// Takes tasks the caller already has, so that only the lanes are read here; the choice needs both.
Result<TaskBlocks> TaskRepository::personalOf(const TaskBlocks& liveTasks) {
  auto lanes = db_->getAllTracks();
  if (!lanes) return Result<TaskBlocks>::failure(lanes.error());
  return Result<TaskBlocks>::success(ClanTimelines::personal(liveTasks, *lanes));
}

// Like the watches below, this passes the receiver straight to the database, with no filtering or
// caching on the way.
DatabaseWatch TaskRepository::watchAll(WatchReceiver<TaskBlocks> receiver) {
  return db_->watchAll(std::move(receiver));
}

DatabaseWatch TaskRepository::watchBlock(const QString& id,
                                         WatchReceiver<std::optional<TaskBlock>> receiver) {
  return db_->watchBlock(id, std::move(receiver));
}

DatabaseWatch TaskRepository::watchRange(const QDateTime& from, const QDateTime& to,
                                         WatchReceiver<TaskBlocks> receiver) {
  return db_->watchBlocksInRange(from, to, std::move(receiver));
}

DatabaseWatch TaskRepository::watchUnscheduled(WatchReceiver<TaskBlocks> receiver) {
  return db_->watchUnscheduled(std::move(receiver));
}

DatabaseWatch TaskRepository::watchDeletedBlocks(WatchReceiver<TaskBlocks> receiver) {
  return db_->watchDeletedBlocks(std::move(receiver));
}

DatabaseWatch TaskRepository::watchTracks(WatchReceiver<Tracks> receiver) {
  return db_->watchTracks(std::move(receiver));
}

DatabaseWatch TaskRepository::watchBlocksWithBoards(WatchReceiver<QSet<QString>> receiver) {
  return db_->watchBlocksWithBoards(std::move(receiver));
}

// Watching the database rebuilds the repository when that cell changes; the clock, like the undo
// manager, is only read.
const Cell<std::shared_ptr<TaskRepository>> taskRepositoryProvider{
    "taskRepositoryProvider", [](Ref& ref) {
      // The undo manager is read, not watched: watching would rebuild the repository on every
      // recorded step, destroying it in the middle of an operation that records several.
      auto repository = std::make_shared<TaskRepository>(ref.watch(databaseProvider),
                                                         ref.read(undoManagerProvider),
                                                         ref.read(clockProvider), lessonHooks(ref));
      repository->setCompletionCue(ref.read(completionCueProvider));
      return repository;
    }};

}  // namespace nolvex
