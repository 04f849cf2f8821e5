/*
 * Turns a repeat into stored task rows. The every-N-days path computes its own dates in
 * generateRecurrenceInstances; the weekday and monthly paths get their dates from the rule and
 * share applyPatternRecurrence. Both first drop the series' upcoming rows, then save the source
 * task with its series id, then write the new instances, giving each a lane or marking it
 * unscheduled. The adaptive methods work differently: they keep an interval and an ease on the
 * task, and reviewAdaptive creates only the next copy, after completing the current one.
 */
#include <algorithm>

#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/TaskQueries.h"
#include "models/schedule/RecurrenceDates.h"
#include "models/task/ChecklistItem.h"
#include "models/task/FreshTask.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"
#include "utils/dates/AdaptiveReview.h"

namespace nolvex {

namespace {

constexpr int kHorizonDays = 90;
constexpr int kFewestInstances = 4;
constexpr int kWeeksOfWeekdays = 4;
constexpr qint64 kDaySeconds = 24 * 60 * 60;

// How many instances an every-N-days repeat writes: 90 days' worth, 4 to 90 of them.
int instanceCount(int days) {
  // The division rounds up before clamping: 7 days gives 96 / 7 = 13, 1 day gives 90, and 30 days
  // gives 119 / 30 = 3, raised to 4. The interval must be above 0, since it is the divisor;
  // setRepeatEvery returns before this call for anything lower.
  return std::clamp((kHorizonDays + days - 1) / days, kFewestInstances, kHorizonDays);
}

// The template's checklist with every step not done; unreadable text is copied as it stands.
QString undoneChecklist(const QString& text) {
  auto items = decodeChecklist(text);
  if (!items) return text;
  QList<ChecklistItem> reset = *items;
  for (ChecklistItem& item : reset) item.done = false;
  return encodeChecklist(reset);
}

// A new instance of the template over [start, end): the columns both kinds of repeat share.
TaskBlock instanceOf(const TaskBlock& source, const QDateTime& start, const QDateTime& end,
                     const QString& recurrenceId, const QString& created, const QDateTime& now) {
  // The template's lane is only a starting value: both callers overwrite trackId once they have
  // resolved a lane for the new range. Canvas and page columns are set by
  // generateRecurrenceInstances on the returned row.
  TaskBlock row = freshTaskFrom(source,
                                {.id = newId(),
                                 .start = start,
                                 .end = end,
                                 .trackId = source.trackId,
                                 .at = now,
                                 .event = HistoryEventType::created,
                                 .detail = created},
                                {.files = false, .pages = false});
  // The planned length comes from the template's own span, so a 90-minute task gives 5400 seconds.
  row.originalPlannedSeconds = source.start.secsTo(source.end);
  row.recurrenceId = recurrenceId;
  return row;
}

}  // namespace

Status HabitStore::dropUpcomingInstances(const TaskBlock& task) {
  if (!task.recurrenceId) return Status::success();
  auto members = db_->getRecurrenceInstances(*task.recurrenceId);
  if (!members) return Status::failure(members.error());
  for (const TaskBlock& member : *members) {
    // Finished and missed members stay as the series' history, and the task itself stays whatever
    // its state, since the callers save it again afterwards.
    if (member.id == task.id || TaskBlockX::blockState(member) != BlockState::upcoming) continue;
    auto removed = db_->hardDeleteBlock(member.id);
    if (!removed) return Status::failure(removed.error());
  }
  return Status::success();
}

Status HabitStore::setRepeatEvery(const QString& id, int days) {
  return db_->transaction([&]() -> Status {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    if (!stored.value()) return Status::success();
    const TaskBlock& task = **stored;
    // Has to run before new instances are written. They may carry the same series id and would be
    // deleted as upcoming members too.
    if (Status dropped = dropUpcomingInstances(task); !dropped) return dropped;
    // There is no repeat to end, so the task is left unwritten and keeps its updatedAt.
    if (days <= 0 && !task.recurrenceId) return Status::success();
    TaskBlock changed = task;
    // A task repeats either by interval or by rule text, so this path clears the rule, and
    // applyPatternRecurrence clears the interval.
    changed.recurrenceRule.reset();
    changed.updatedAt = now();
    if (days <= 0) {
      changed.recurrenceId.reset();
      changed.recurrenceIntervalDays.reset();
      return db_->upsertBlock(changed.toCompanion());
    }
    // An existing series id is kept, so members already finished still belong to the series, and
    // streaks read by that id go on counting them.
    changed.recurrenceId = task.recurrenceId.value_or(newId());
    changed.recurrenceIntervalDays = days;
    if (Status saved = db_->upsertBlock(changed.toCompanion()); !saved) return saved;
    auto written =
        generateRecurrenceInstances(changed, *changed.recurrenceId, days, instanceCount(days));
    return written ? Status::success() : Status::failure(written.error());
  });
}

Result<TaskBlocks> HabitStore::generateRecurrenceInstances(const TaskBlock& templateTask,
                                                           const QString& recurrenceId,
                                                           int interval, int count) {
  using Outcome = Result<TaskBlocks>;
  const QDateTime at = now();
  const QString created = QStringLiteral("Repeats from \"") + templateTask.title + '"';
  TaskBlocks written;
  // Starts at 1 because the template is itself the first occurrence. With an interval of 7, the
  // second instance is shifted by 14 days, or 1,209,600 seconds. The product is widened to 64 bits
  // because a 32-bit count of seconds runs out after 24,855 days.
  for (int i = 1; i <= count; ++i) {
    // Fixed 24-hour steps: across a daylight-saving change an instance keeps its span.
    const qint64 shift = qint64(i) * interval * kDaySeconds;
    const QDateTime start = templateTask.start.addSecs(shift);
    const QDateTime end = templateTask.end.addSecs(shift);
    auto lane = repository_.lanes().resolveTrackForRange(start, end, templateTask.trackId);
    if (!lane) return Outcome::failure(lane.error());
    TaskBlock row = instanceOf(templateTask, start, end, recurrenceId, created, at);
    // Each instance starts with its steps open, even when some are already ticked on the template.
    row.checklistJson = undoneChecklist(templateTask.checklistJson);
    row.canvasStrokesJson = templateTask.canvasStrokesJson;
    row.pageBlocksJson = templateTask.pageBlocksJson;
    row.additionalPagesJson = templateTask.additionalPagesJson;
    row.recurrenceIntervalDays = interval;
    // When no lane is found, the instance is still written: it keeps the template's lane id and
    // its times but is marked unscheduled.
    row.trackId = lane.value().value_or(templateTask.trackId);
    row.unscheduled = !lane.value();
    if (Status saved = db_->upsertBlock(row.toCompanion()); !saved) {
      return Outcome::failure(saved.error());
    }
    written.push_back(std::move(row));
  }
  return Outcome::success(std::move(written));
}

Status HabitStore::setWeekdaySetRecurrence(const QString& id,
                                           const std::optional<WeekdaySetRule>& rule) {
  auto stored = db_->getBlock(id);
  if (!stored) return Status::failure(stored.error());
  if (!stored.value()) return Status::success();
  const TaskBlock& task = **stored;
  // With no rule, the empty list of starts and the missing text lead applyPatternRecurrence to its
  // branch that ends the repeat.
  if (!rule) return applyPatternRecurrence(task, {}, std::nullopt, std::nullopt);
  // A rule for Monday, Wednesday and Friday asks for 4 × 3 = 12 dates.
  const int count = kWeeksOfWeekdays * static_cast<int>(rule->selected.size());
  return applyPatternRecurrence(task, nextWeekdayOccurrences(*rule, task.start, count),
                                rule->encode(), rule->label());
}

Status HabitStore::setRelativeRecurrence(const QString& id,
                                         const std::optional<RelativeRule>& rule) {
  auto stored = db_->getBlock(id);
  if (!stored) return Status::failure(stored.error());
  if (!stored.value()) return Status::success();
  const TaskBlock& task = **stored;
  if (!rule) return applyPatternRecurrence(task, {}, std::nullopt, std::nullopt);
  // No count is passed here; the number of dates is left to nextOccurrences.
  return applyPatternRecurrence(task, nextOccurrences(*rule, task.start), rule->encode(),
                                rule->label());
}

Status HabitStore::applyPatternRecurrence(const TaskBlock& task, const QList<QDateTime>& starts,
                                          const std::optional<QString>& ruleText,
                                          const std::optional<QString>& ruleLabel) {
  return db_->transaction([&]() -> Status {
    if (Status dropped = dropUpcomingInstances(task); !dropped) return dropped;
    TaskBlock changed = task;
    changed.recurrenceIntervalDays.reset();
    changed.recurrenceRule = ruleText;
    changed.updatedAt = now();
    // The rule was already cleared by the assignment above, so only the series id is left to
    // remove. The task is saved with a new updatedAt even if it had no repeat.
    if (!ruleText) {
      changed.recurrenceId.reset();
      return db_->upsertBlock(changed.toCompanion());
    }
    changed.recurrenceId = task.recurrenceId.value_or(newId());
    if (Status saved = db_->upsertBlock(changed.toCompanion()); !saved) return saved;
    // Rules supply start times only, so each end is the start plus the task's own length: a
    // 45-minute task adds 2700 seconds.
    const qint64 length = task.start.secsTo(task.end);
    const QDateTime at = now();
    for (const QDateTime& start : starts) {
      const QDateTime end = start.addSecs(length);
      auto lane = repository_.lanes().resolveTrackForRange(start, end, task.trackId);
      if (!lane) return Status::failure(lane.error());
      // The rule's label becomes the detail of the instance's created entry, where the
      // every-N-days path names the template's title.
      TaskBlock row =
          instanceOf(task, start, end, *changed.recurrenceId, ruleLabel.value_or(QString()), at);
      // weeklyStreak and weeklyProgress read the target from the row they are asked about, so each
      // instance needs its own copy. The streak group id likewise makes the instance count in the
      // group's streak.
      row.weeklyTarget = task.weeklyTarget;
      row.groupId = task.groupId;
      row.streakGroupId = task.streakGroupId;
      row.recurrenceRule = ruleText;
      row.trackId = lane.value().value_or(task.trackId);
      row.unscheduled = !lane.value();
      if (Status saved = db_->upsertBlock(row.toCompanion()); !saved) return saved;
    }
    return Status::success();
  });
}

Status HabitStore::stopRecurrence(const QString& recurrenceId) {
  // All members are untied inside one step. writeBlock gets each row both before and after the
  // change, so the original has to stay unmodified beside the copy.
  return inStep(QStringLiteral("Stop repeating"), [&](WriteStep& step) -> Status {
    auto members = db_->getRecurrenceInstances(recurrenceId);
    if (!members) return Status::failure(members.error());
    for (const TaskBlock& member : *members) {
      TaskBlock untied = member;
      untied.recurrenceId.reset();
      untied.recurrenceIntervalDays.reset();
      untied.updatedAt = now();
      if (Status saved = writeBlock(step, member, untied); !saved) return saved;
    }
    return Status::success();
  });
}

Result<TaskBlocks> HabitStore::recurrenceFamily(const QString& id) {
  auto stored = db_->getBlock(id);
  if (!stored) return Result<TaskBlocks>::failure(stored.error());
  if (!stored.value()) return Result<TaskBlocks>::success({});
  const TaskBlock& task = **stored;
  if (task.recurrenceId) return db_->getRecurrenceInstances(*task.recurrenceId);
  if (task.streakGroupId) return db_->getStreakGroupInstances(*task.streakGroupId);
  return Result<TaskBlocks>::success({task});
}

Result<std::array<double, 7>> HabitStore::weekdayPattern(const QString& id) {
  auto family = recurrenceFamily(id);
  if (!family) return Result<std::array<double, 7>>::failure(family.error());
  std::array<int, 7> done{};
  std::array<int, 7> asked{};
  for (const TaskBlock& member : *family) {
    const BlockState state = TaskBlockX::blockState(member);
    // Upcoming and other unfinished members are left out of both counts, so dates still ahead
    // don't lower a weekday's share.
    if (state != BlockState::completed && state != BlockState::missed) continue;
    // Qt numbers Monday 1 to Sunday 7, so subtracting 1 gives the array index. The conversion to
    // local time comes first, because a start near midnight can fall on another weekday in UTC.
    const int weekday = member.start.toLocalTime().date().dayOfWeek() - 1;
    ++asked[weekday];
    if (state == BlockState::completed) ++done[weekday];
  }
  std::array<double, 7> pattern{};
  for (size_t day = 0; day < pattern.size(); ++day) {
    // The zero test avoids dividing by 0, and the cast keeps the fraction: 3 completed and 1
    // missed on Mondays gives 0.75.
    pattern[day] = asked[day] == 0 ? 0.0 : double(done[day]) / asked[day];
  }
  return Result<std::array<double, 7>>::success(pattern);
}

Result<std::optional<TaskBlock>> HabitStore::enableAdaptiveSpacing(const QString& id) {
  return mutate(
      id,
      [](const TaskBlock& current) {
        TaskBlock copy = current;
        // Interval and ease are set together, as reviewAdaptive reads both to work out the next
        // spacing. Enabling again puts them back to the initial values.
        copy.adaptiveIntervalDays = initialAdaptiveReview.intervalDays;
        copy.adaptiveEaseFactor = initialAdaptiveReview.ease;
        return copy;
      },
      QStringLiteral("Enable adaptive spacing"));
}

Result<std::optional<TaskBlock>> HabitStore::disableAdaptiveSpacing(const QString& id) {
  return mutate(
      id,
      [](const TaskBlock& current) {
        TaskBlock copy = current;
        copy.adaptiveIntervalDays.reset();
        copy.adaptiveEaseFactor.reset();
        return copy;
      },
      QStringLiteral("Disable adaptive spacing"));
}

}  // namespace nolvex

namespace nolvex {

// Completes the task, duplicates it, then moves the duplicate to its review time and stores the
// new spacing on it. These are separate calls with no transaction around them here, so their order
// matters: a failure returns at once and the later ones don't run.
Result<TaskBlock> HabitStore::reviewAdaptive(const QString& id, AdaptiveGrade grade) {
  using Outcome = Result<TaskBlock>;
  auto stored = db_->getBlock(id);
  if (!stored) return Outcome::failure(stored.error());
  if (!stored.value()) return Outcome::failure(QStringLiteral("No block with id ") + id);
  const TaskBlock& task = **stored;
  // Worked out from the row as read before completion. A task without adaptive values is graded as
  // if its interval were 1 day and its ease 2.5.
  const AdaptiveReview next =
      nextAdaptiveReview(grade, static_cast<int>(task.adaptiveIntervalDays.value_or(1)),
                         task.adaptiveEaseFactor.value_or(2.5));
  if (auto completed = repository_.completion().complete(id); !completed)
    return Outcome::failure(completed.error());
  auto copy = repository_.trash().duplicateBlock(id, true);
  if (!copy) return copy;
  // The interval counts from now, not from the task's planned start, so a late review isn't
  // scheduled too early. An interval of 3 adds 259,200 seconds.
  const QDateTime wantedStart = now().addSecs(qint64(next.intervalDays) * 86400);
  const QDateTime wantedEnd = wantedStart.addMSecs(copy->start.msecsTo(copy->end));
  // The wanted range is only a request; the start, end and lane written below are the ones
  // placeRange returns.
  auto placed = repository_.lanes().placeRange(wantedStart, wantedEnd, copy->trackId, copy->id);
  if (!placed) return Outcome::failure(placed.error());
  auto scheduled = mutate(
      copy->id,
      [&](const TaskBlock& row) {
        TaskBlock changed = row;
        changed.start = placed->start;
        changed.end = placed->end;
        changed.trackId = placed->trackId;
        changed.adaptiveIntervalDays = next.intervalDays;
        changed.adaptiveEaseFactor = next.ease;
        changed.updatedAt = now();
        return changed;
      },
      QStringLiteral("Schedule next review"));
  if (!scheduled) return Outcome::failure(scheduled.error());
  // If the mutation returns no row, the duplicate is returned as it was before rescheduling.
  return Outcome::success(scheduled->value_or(*copy));
}

}  // namespace nolvex
