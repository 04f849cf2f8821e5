/*
 * Builds focus sessions as task rows that share a group id, and reads their progress back from
 * those rows. createFocusSession lays rounds and breaks end to end in memory, asks the lane store
 * for one span that holds them all, then shifts each row by the same amount and writes it inside
 * one step. Finalizing, extending and discarding act on a single row by id and go straight to the
 * database. The class keeps no session state of its own: liveFocusSession finds the running row
 * from stored times and group ids, then counts through focusSessionProgress.
 */
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskFocusStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {

namespace {

constexpr quint32 kWorkColor = 0xFF8B5CF6;
constexpr quint32 kBreakColor = 0xFF2DD4C7;
constexpr qint64 kShortestSessionSeconds = 60;
// Doubles as the marker for breaks: focusSessionProgress tells them from rounds by this exact
// title, so changing the text would make stored breaks count as rounds.
const QString kBreakTitle = QStringLiteral("Break");

// One round or break of a planned session, before placement.
TaskBlock sessionTask(const QString& title, quint32 color, const QDateTime& start,
                      const QDateTime& end, const QString& groupId, const QString& templateName,
                      const QDateTime& now) {
  TaskBlock row;
  row.id = newId();
  row.title = title;
  row.colorValue = color;
  row.start = start;
  row.end = end;
  // Placement later moves both ends by the same shift, so this length stays right.
  row.originalPlannedSeconds = start.secsTo(end);
  row.state = BlockStateX::name(BlockState::upcoming);
  row.rootTaskId = row.id;
  row.groupId = groupId;
  row.historyJson = encodeHistory({HistoryEvent{
      now, HistoryEventType::created, QStringLiteral("From ") + templateName + " template"}});
  row.createdAt = now;
  row.updatedAt = now;
  row.trackId = QStringLiteral("default");
  row.priority = TaskPriorityX::name(TaskPriority::none);
  for (QString* list : {&row.checklistJson, &row.completedSegmentsJson, &row.attachmentsJson,
                        &row.tagsJson, &row.propertiesJson, &row.commentsJson}) {
    *list = QStringLiteral("[]");
  }
  return row;
}

}  // namespace

TaskFocusStore::TaskFocusStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskFocusStore::~TaskFocusStore() = default;

Result<TaskBlocks> TaskFocusStore::createFocusSession(const QDateTime& start,
                                                      const FocusTemplate& shape,
                                                      const std::optional<QString>& title) {
  using Outcome = Result<TaskBlocks>;
  // Read once, so all rows of the session carry the same creation and history time.
  const QDateTime at = now();
  const QString sessionId = newId();
  const QString given = title.value_or(QString()).trimmed();
  // A missing or blank title falls back to the template's name.
  const QString base = given.isEmpty() ? shape.name : given;
  TaskBlocks tasks;
  // Stored times are whole seconds. Laid from a fraction past one, the session would be stored
  // that fraction earlier than it was placed, and the next one placed after it would overlap it.
  QDateTime cursor = start.addMSecs(-start.time().msec());
  // Three rounds of 25 minutes with 5-minute breaks from 09:00 give 09:00-09:25, 09:25-09:30,
  // 09:30-09:55, 09:55-10:00 and 10:00-10:25.
  for (int round = 1; round <= shape.rounds; ++round) {
    const QDateTime roundEnd = cursor.addSecs(std::chrono::seconds(shape.work).count());
    const QString roundTitle =
        shape.rounds == 1 ? base
                          : QStringLiteral("%1 · %2/%3").arg(base).arg(round).arg(shape.rounds);
    tasks.push_back(
        sessionTask(roundTitle, kWorkColor, cursor, roundEnd, sessionId, shape.name, at));
    cursor = roundEnd;
    // No break follows the last round, so the session ends when its last round does.
    if (round < shape.rounds && shape.breakLength > FocusTemplate::Minutes{0}) {
      const QDateTime breakEnd = cursor.addSecs(std::chrono::seconds(shape.breakLength).count());
      tasks.push_back(
          sessionTask(kBreakTitle, kBreakColor, cursor, breakEnd, sessionId, shape.name, at));
      cursor = breakEnd;
    }
  }
  // A template of no rounds makes nothing and so records no step.
  if (tasks.empty()) return Outcome::success(std::move(tasks));
  return inStep(QStringLiteral("Start ") + shape.name + QStringLiteral(" session"),
                [&](WriteStep& step) -> Outcome {
                  // One range from the first start to the last end is placed, which keeps the
                  // whole session on one lane with its spacing intact.
                  auto placed = repository_.lanes().placeRange(
                      tasks.front().start, tasks.back().end, QStringLiteral("default"));
                  if (!placed) return Outcome::failure(placed.error());
                  // Zero when the wanted time was free. If a session laid from 09:00 is placed at
                  // 09:40, the shift is 2400 seconds for each row.
                  const qint64 shift = tasks.front().start.secsTo(placed->start);
                  for (TaskBlock& task : tasks) {
                    task.start = task.start.addSecs(shift);
                    task.end = task.end.addSecs(shift);
                    task.trackId = placed->trackId;
                    if (Status saved = writeBlock(step, std::nullopt, task); !saved) {
                      return Outcome::failure(saved.error());
                    }
                  }
                  return Outcome::success(tasks);
                });
}

Status TaskFocusStore::finalizeFocusSession(const QString& id, const QDateTime& end) {
  auto stored = db_->getBlock(id);
  if (!stored) return Status::failure(stored.error());
  // An unknown or deleted id counts as success, so ending a session whose task is already gone is
  // no error.
  if (!stored.value() || (*stored)->deleted) return Status::success();
  TaskBlock row = **stored;
  row.end = end > row.start ? end : row.start.addSecs(kShortestSessionSeconds);
  // Measured after the end is settled, so title and planned length agree with the stored span: a
  // start and end both at 10:00 give an end of 10:01 and 60 seconds.
  const qint64 seconds = row.start.secsTo(row.end);
  row.title = QStringLiteral("Focus session · ") + formatDuration(std::chrono::seconds(seconds));
  row.originalPlannedSeconds = seconds;
  row.state = BlockStateX::name(BlockState::completed);
  row.completionRatio = 1.0;
  row.completedSegmentsJson = encodeCompletedSegments({CompletedSegment{row.start, row.end}});
  row.updatedAt = now();
  return db_->upsertBlock(row.toCompanion());
}

Status TaskFocusStore::discardFocusSession(const QString& id) {
  auto removed = db_->hardDeleteBlock(id);
  return removed ? Status::success() : Status::failure(removed.error());
}

Status TaskFocusStore::extendFocusSession(const QString& id, const QDateTime& end) {
  auto stored = db_->getBlock(id);
  if (!stored) return Status::failure(stored.error());
  // The test for a missing row must come first, since the other two dereference it.
  if (!stored.value() || (*stored)->deleted || end <= (*stored)->start) return Status::success();
  TaskBlock row = **stored;
  // The planned length is left alone here; finalizeFocusSession sets it from the final span.
  row.end = end;
  row.updatedAt = now();
  return db_->upsertBlock(row.toCompanion());
}

Result<TaskFocusStore::FocusProgress> TaskFocusStore::focusSessionProgress(const QString& groupId) {
  auto tasks = db_->getGroupMembers(groupId);
  if (!tasks) return Result<FocusProgress>::failure(tasks.error());
  FocusProgress progress;
  for (const TaskBlock& task : *tasks) {
    // Breaks are skipped before counting, so a group without rounds gives 0 of 0, which
    // liveFocusSession takes as no session.
    if (task.title == kBreakTitle) continue;
    ++progress.total;
    if (TaskBlockX::blockState(task) == BlockState::completed) ++progress.done;
  }
  return Result<FocusProgress>::success(progress);
}

Result<std::optional<TaskFocusStore::LiveFocusSession>> TaskFocusStore::liveFocusSession() {
  using Outcome = Result<std::optional<LiveFocusSession>>;
  const QDateTime at = now();
  // Stored times are whole seconds, so the tasks meeting the current second hold every task
  // running now.
  const qint64 second = at.toSecsSinceEpoch();
  auto tasks = db_->getBlocksMeeting(second, second);
  if (!tasks) return Outcome::failure(tasks.error());
  const auto running = std::find_if(tasks->begin(), tasks->end(), [&](const TaskBlock& task) {
    // The start is included and the end is not, so at exactly 09:25 a round ending then is over
    // and the break starting then is the one running.
    return task.groupId && task.start <= at && task.end > at;
  });
  if (running == tasks->end()) return Outcome::success(std::nullopt);
  auto progress = focusSessionProgress(*running->groupId);
  if (!progress) return Outcome::failure(progress.error());
  if (progress->total == 0) return Outcome::success(std::nullopt);
  // The values follow the field order done, label, total. During a break the label is the break's
  // title, while the counts still cover rounds only.
  return Outcome::success(LiveFocusSession{progress->done, running->title, progress->total});
}

}  // namespace nolvex
