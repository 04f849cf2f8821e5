/*
 * Ages tasks: makes them active or missed, strips old content or file references, and hands what
 * is near now to the alert sink. The background sweeps read their candidates first and write each
 * through writeIfUnchanged, while the automatic states read and write a slice inside one
 * transaction. The user's two commands share the sweeps' candidate and copy functions but write
 * through an undoable step. An AutoStatePass carries the time, cursor and missed titles from call
 * to call, so continueAutoStates has to be repeated until done is set.
 */
#include <QSet>

#include "data/AppDatabase.h"
#include "models/companion/CompanionSettings.h"
#include "models/companion/Nudges.h"
#include "models/schedule/QuietHours.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/AlertSink.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// Applied to both sides of now, so the whole window is twenty minutes wide.
constexpr qint64 kNotificationWindowSecs = 600;
const QString kEmptyList = QStringLiteral("[]");

// How long after its last completion a task keeps its files; none for "never".
std::optional<qint64> clearingAgeSecs(ClearAttachmentsPolicy policy) {
  switch (policy) {
    case ClearAttachmentsPolicy::After24h:
      return kSecondsPerDay;
    case ClearAttachmentsPolicy::Weekly:
      return 7 * kSecondsPerDay;
    case ClearAttachmentsPolicy::Never:
      break;
  }
  return std::nullopt;
}

// Compares with the exact text of an empty list, so clearedCopy and trimmedCopy have to write that
// same text, or the row would go on counting as one with files.
bool holdsFiles(const TaskBlock& row) {
  return row.attachmentsJson != kEmptyList || row.voiceNotePath.has_value();
}

// The time of the last completed event in the task's history.
std::optional<QDateTime> lastCompletion(const TaskBlock& row) {
  const QList<HistoryEvent> events = TaskBlockX::history(row);
  // Walked from the back, so a task completed, reopened and completed again is aged from its later
  // completion.
  for (auto event = events.crbegin(); event != events.crend(); ++event) {
    if (event->type == HistoryEventType::completed) return event->timestamp;
  }
  return std::nullopt;
}

// Whether trimming would take anything away: text, steps, a drawing, pages or files.
bool hasTrimmableContent(const TaskBlock& row) {
  // A description of nothing but spaces does not make a row worth trimming.
  if (!row.description.trimmed().isEmpty()) return true;
  return row.checklistJson != kEmptyList || row.canvasStrokesJson.has_value() ||
         row.additionalPagesJson.has_value() || holdsFiles(row);
}

// The row with its content taken off, marked trimmed at `at`.
TaskBlock trimmedCopy(const TaskBlock& row, const QDateTime& at) {
  TaskBlock trimmed = row;
  trimmed.description.clear();
  trimmed.checklistJson = kEmptyList;
  trimmed.canvasStrokesJson = std::nullopt;
  trimmed.additionalPagesJson = std::nullopt;
  trimmed.attachmentsJson = kEmptyList;
  trimmed.voiceNotePath = std::nullopt;
  // This mark takes the row out of retentionCandidates from now on, even if it is given new
  // content.
  trimmed.trimmedAt = at;
  trimmed.updatedAt = at;
  return trimmed;
}

// The row without its references to stored files (the files themselves stay in their folders).
TaskBlock clearedCopy(const TaskBlock& row) {
  TaskBlock cleared = row;
  cleared.attachmentsJson = kEmptyList;
  cleared.voiceNotePath = std::nullopt;
  return cleared;
}

bool isFinished(BlockState state) {
  return state == BlockState::completed || state == BlockState::missed ||
         state == BlockState::cancelled;
}

// Alerts may be shown: the switch is on (or was never stored) and quiet hours do not cover now.
bool alertsAllowed(const std::optional<AppStat>& stats, const QDateTime& now) {
  if (!stats) return true;
  if (!stats->notificationsEnabled) return false;
  const QuietHours quiet =
      QuietHours::fromJson(parseJson(stats->quietHoursJson.value_or(QString())));
  return !quiet.covers(now);
}

}  // namespace

Result<bool> MaintenanceStore::writeIfUnchanged(const TaskBlock& read, const TaskBlock& changed) {
  return db_->transaction([&] {
    auto stored = db_->getBlock(read.id);
    if (!stored) return Result<bool>::failure(stored.error());
    // A row deleted or edited since it was read gives success with false, not a failure, so a
    // sweep can pass over it and go on. Comparing inside the transaction that writes keeps another
    // edit from slipping in between the two.
    if (!stored.value() || **stored != read) return Result<bool>::success(false);
    if (Status saved = db_->upsertBlock(changed.toCompanion()); !saved) {
      return Result<bool>::failure(saved.error());
    }
    return Result<bool>::success(true);
  });
}

std::optional<TaskBlock> MaintenanceStore::autoStateOf(const TaskBlock& row, const QDateTime& at) {
  const BlockState state = TaskBlockX::blockState(row);
  // Tasks in any other state, and those without a schedule, are left as they are.
  if ((state != BlockState::upcoming && state != BlockState::active) || row.unscheduled) {
    return std::nullopt;
  }
  // Tested before the start, so an upcoming task whose deadline passed between two passes goes
  // straight to missed without being active first. The deadline itself counts: with one at 10:15,
  // the task is missed at 10:15 sharp. A never-expiring task falls through and can still become
  // active.
  if (!row.neverExpires && at >= TaskBlockX::graceDeadline(row)) {
    TaskBlock missed = row;
    missed.state = BlockStateX::name(BlockState::missed);
    return withHistoryAt(missed, HistoryEventType::missed, formatClock(row.end), at);
  }
  if (state == BlockState::upcoming && at >= row.start) {
    TaskBlock active = row;
    active.state = BlockStateX::name(BlockState::active);
    active.updatedAt = at;
    return active;
  }
  return std::nullopt;
}

// Runs the slices back to back, each still in its own transaction, so a failure midway leaves the
// earlier slices written.
Status MaintenanceStore::syncAutoStates() {
  AutoStatePass pass = startAutoStates();
  while (!pass.done) {
    if (Status stepped = continueAutoStates(pass); !stepped) return stepped;
  }
  return Status::success();
}

MaintenanceStore::AutoStatePass MaintenanceStore::startAutoStates() {
  // With one time for all slices, two tasks with the same deadline get the same verdict even when
  // they fall in different slices.
  return AutoStatePass{.at = now()};
}

Status MaintenanceStore::continueAutoStates(AutoStatePass& pass, int most) {
  if (pass.done) return Status::success();
  // Rows are read in the transaction that writes them, so each is written as it stands.
  QStringList missedTitles;
  // Like missedTitles, filled inside the transaction and handed to the pass only after it
  // succeeded, so a failed slice adds neither titles nor a new position.
  std::optional<StartCursor> next;
  const Status wrote = db_->transaction([&]() -> Status {
    // The views hear of the slices together, not once per slice.
    db_->letNoticeWait();
    auto slice = db_->getTasksDueForStateChange(pass.at, pass.next, most);
    if (!slice) return Status::failure(slice.error());
    for (const TaskBlock& row : slice->tasks) {
      const std::optional<TaskBlock> changed = autoStateOf(row, pass.at);
      if (!changed) continue;
      if (Status saved = db_->writeAutoState(*changed); !saved) return saved;
      // A task without a title becomes missed all the same, but gives no episode, as there would
      // be no subject to store.
      if (changed->state == BlockStateX::name(BlockState::missed) &&
          !row.title.trimmed().isEmpty()) {
        missedTitles.append(row.title);
      }
    }
    next = std::move(slice->next);
    return Status::success();
  });
  if (!wrote) {
    // A failure ends the pass, so the notice held back since the first slice has to go out here
    // too, for the slices that were written.
    pass.done = true;
    db_->sendWaitingNotice();
    return wrote;
  }
  pass.missedTitles += missedTitles;
  pass.next = std::move(next);
  // More tasks remain: the notice stays held back until a later call ends the pass.
  if (pass.next) return Status::success();
  // Set before the episodes are stored, so a failure there is reported once and a further call
  // does nothing.
  pass.done = true;
  db_->sendWaitingNotice();
  if (pass.missedTitles.isEmpty()) return Status::success();
  return rememberMissed(pass.missedTitles, pass.at);
}

Status MaintenanceStore::rememberMissed(const QStringList& titles, const QDateTime& at) {
  auto stats = db_->getAppStats();
  if (!stats) return Status::failure(stats.error());
  const QString stored =
      stats.value() ? stats.value()->companionJson.value_or(QString()) : QString();
  CompanionSettingsReading reading = CompanionSettings::read(stored, at);
  // Writing back a text that was not read in full, or that still holds access keys on their way
  // to the credential store, would lose them: the episodes wait for a later pass then.
  if (reading.unreadable || !reading.settings.apiKeys.empty()) {
    return Status::failure(QStringLiteral("the companion settings could not be read in full"));
  }
  CompanionEpisodeList episodes = reading.settings.episodes;
  for (const QString& title : titles) {
    CompanionEpisode episode;
    episode.kind = EpisodeKind::taskMissed;
    episode.subject = title;
    episode.at = at;
    // The list goes through record once per title, each time starting from the result of the last,
    // so the episodes follow task order.
    episodes = CompanionEpisodes::record(std::move(episodes), std::move(episode));
  }
  reading.settings.episodes = std::move(episodes);
  const QString encoded = reading.settings.encode();
  return repository_.settings().writeAppStats(
      [&](AppStatsCompanion& columns) { columns.companionJson = encoded; });
}

Result<TaskBlocks> MaintenanceStore::attachmentClearCandidates(ClearAttachmentsPolicy policy) {
  const std::optional<qint64> age = clearingAgeSecs(policy);
  // The policy "never" has no age and returns before the database is asked.
  if (!age) return Result<TaskBlocks>::success({});
  const QDateTime at = now();
  auto tasks = db_->getCompletedTasksWithFiles();
  if (!tasks) return tasks;
  TaskBlocks candidates;
  for (const TaskBlock& row : *tasks) {
    if (TaskBlockX::blockState(row) != BlockState::completed || !holdsFiles(row)) continue;
    const auto completed = lastCompletion(row);
    // With the 24-hour policy, a completion at 10:00 yesterday is 86400 seconds old at 10:00 today
    // and just qualifies. A task without a completed event in its history has no known age and
    // keeps its files.
    if (completed && completed->secsTo(at) >= *age) candidates.push_back(row);
  }
  return Result<TaskBlocks>::success(std::move(candidates));
}

Status MaintenanceStore::sweepAttachmentClearing() {
  auto stats = db_->getAppStats();
  if (!stats) return Status::failure(stats.error());
  // Without a stored settings row the policy is "never", and the sweep changes nothing.
  const ClearAttachmentsPolicy policy =
      stats.value() ? kClearAttachmentsPolicyNames.fromName(stats.value()->clearAttachmentsPolicy)
                    : ClearAttachmentsPolicy::Never;
  auto candidates = attachmentClearCandidates(policy);
  if (!candidates) return Status::failure(candidates.error());
  for (const TaskBlock& row : *candidates) {
    // Only a failure stops the sweep; a row that changed since it was read is passed over, and a
    // later sweep judges it afresh.
    if (auto written = writeIfUnchanged(row, clearedCopy(row)); !written) {
      return Status::failure(written.error());
    }
  }
  return Status::success();
}

Result<TaskBlocks> MaintenanceStore::retentionCandidates(qint64 days,
                                                         const std::optional<QDateTime>& at) {
  // Also covers the 0 that applyRetention passes when no settings are stored.
  if (days < 1) return Result<TaskBlocks>::success({});
  // Counted in seconds, not calendar days: 30 days are 2592000 seconds, so the cut-off's local
  // hour can shift across a clock change.
  const QDateTime cutOff = at.value_or(now()).addSecs(-days * kSecondsPerDay);
  auto tasks = db_->getTrimCandidates(cutOff);
  if (!tasks) return tasks;
  TaskBlocks candidates;
  for (const TaskBlock& row : *tasks) {
    if (!row.neverExpires && !row.trimmedAt && isFinished(TaskBlockX::blockState(row)) &&
        row.end <= cutOff && hasTrimmableContent(row)) {
      candidates.push_back(row);
    }
  }
  return Result<TaskBlocks>::success(std::move(candidates));
}

Status MaintenanceStore::applyRetention() {
  auto stats = db_->getAppStats();
  if (!stats) return Status::failure(stats.error());
  // Serves both the cut-off and the trimmed mark, so every row of this run carries the same time.
  const QDateTime at = now();
  auto candidates = retentionCandidates(stats.value() ? stats.value()->retentionDays : 0, at);
  if (!candidates) return Status::failure(candidates.error());
  for (const TaskBlock& row : *candidates) {
    auto written = writeIfUnchanged(row, trimmedCopy(row, at));
    if (!written) return Status::failure(written.error());
    // A row that changed since it was read keeps its content, so its saved versions have to stay
    // as well.
    if (!*written) continue;
    if (auto removed = db_->deleteVersionsFor(row.id); !removed) {
      return Status::failure(removed.error());
    }
  }
  return Status::success();
}

Status MaintenanceStore::trimNow(int days) {
  return inStep(QStringLiteral("Trim old tasks"), [&](WriteStep& step) {
    // The days used below come from the argument, so a value below 1 is still passed to the
    // settings but trims nothing.
    if (Status stored = repository_.settings().setRetentionDays(days); !stored) return stored;
    auto candidates = retentionCandidates(days, step.now());
    if (!candidates) return Status::failure(candidates.error());
    for (const TaskBlock& row : *candidates) {
      // What undo writes back: the content as it was, still marked as dealt with, since taking
      // the trim back says the user keeps it.
      TaskBlock kept = row;
      kept.trimmedAt = step.now();
      if (Status saved = writeBlock(step, kept, trimmedCopy(row, step.now())); !saved) return saved;
      if (auto removed = db_->deleteVersionsFor(row.id); !removed) {
        return Status::failure(removed.error());
      }
    }
    return Status::success();
  });
}

Status MaintenanceStore::clearAttachmentsNow(ClearAttachmentsPolicy policy) {
  return inStep(QStringLiteral("Clear old attachments"), [&](WriteStep& step) {
    if (Status stored = repository_.settings().setClearAttachmentsPolicy(policy); !stored) {
      return stored;
    }
    // Works from the policy just chosen instead of reading it back; with "never" the choice is
    // stored and no task changes.
    auto candidates = attachmentClearCandidates(policy);
    if (!candidates) return Status::failure(candidates.error());
    for (const TaskBlock& row : *candidates) {
      // Undo writes the row back as it was read. Its references are still of use then, because
      // clearing never touched the files.
      if (Status saved = writeBlock(step, row, clearedCopy(row)); !saved) return saved;
    }
    return Status::success();
  });
}

Status MaintenanceStore::sweepNotifications(AlertSink& notifications) {
  const QDateTime at = now();
  const QDateTime from = at.addSecs(-kNotificationWindowSecs);
  const QDateTime to = at.addSecs(kNotificationWindowSecs);
  // All readings come before the sink is called, so a failure in one of them means no alerts this
  // pass rather than a partial set.
  auto lanes = db_->getAllTracks();
  if (!lanes) return Status::failure(lanes.error());
  QSet<QString> archived;
  for (const Track& lane : *lanes) {
    if (lane.archivedAt) archived.insert(lane.id);
  }
  auto tasks = db_->getScheduledStartingWithin(from, to);
  if (!tasks) return Status::failure(tasks.error());
  QList<TaskBlock> near;
  for (const TaskBlock& row : *tasks) {
    // Both ends count: at 10:00, starts from 9:50 to 10:10 are near. Tasks on archived lanes are
    // left out.
    if (!row.unscheduled && !archived.contains(row.trackId) && row.start >= from &&
        row.start <= to) {
      near.append(row);
    }
  }
  auto markers = db_->getMarkersInRange(from, to);
  if (!markers) return Status::failure(markers.error());
  auto stats = db_->getAppStats();
  if (!stats) return Status::failure(stats.error());
  auto occasions = repository_.markers().occasionsDue(at);
  if (!occasions) return Status::failure(occasions.error());
  const bool allowed = alertsAllowed(*stats, at);
  // The sink is called even when alerts are not allowed and learns that from the flag.
  notifications.sweep(near, allowed, QList<Marker>(markers->begin(), markers->end()), at,
                      *occasions);
  // A nudge that cannot be worked out is simply skipped this pass.
  nudge(notifications, at, allowed);
  return Status::success();
}

Status MaintenanceStore::nudge(AlertSink& notifications, const QDateTime& at, bool allowed) {
  auto stats = db_->getAppStats();
  if (!stats) return Status::failure(stats.error());
  const std::optional<AppStat>& row = *stats;
  // Plain decoding is enough here because the companion text is not written back; rememberMissed,
  // which does write it, has to check that it was read in full.
  const CompanionSettings settings =
      CompanionSettings::decode(row ? row->companionJson.value_or(QString()) : QString(), at);
  const NudgeMemory memory =
      NudgeMemory::fromJson(parseJson(row ? row->nudgeJson.value_or(QString()) : QString()));
  // The day is the user's local one, and its end is the start of the next date, so a day of 23 or
  // 25 hours is still covered exactly.
  const QDate today = at.toLocalTime().date();
  auto tally = db_->tallyOpenTasks(today.startOfDay(), today.addDays(1).startOfDay());
  if (!tally) return Status::failure(tally.error());
  const int openCount = tally->open;
  const bool nothingToday = !tally->openInDay;
  const bool anyActive = tally->anyActive;
  QList<QDateTime> completions;
  for (const CompanionEpisode& episode : settings.episodes) {
    if (episode.kind == EpisodeKind::taskCompleted) completions.append(episode.at);
  }
  // Without a bond there is no last-seen time, and the rules get none instead of a made-up date.
  const std::optional<QDateTime> lastSeen =
      settings.bond ? std::optional<QDateTime>(settings.bond->seen) : std::nullopt;
  const NudgeKind kind = Nudges::decide(anyActive, nothingToday, lastSeen, memory, at, !allowed,
                                        Nudges::usualHour(completions), openCount);
  if (kind == NudgeKind::nothing) return Status::success();
  const NudgeLines lines = Nudges::lines(kind, settings.onboarding.ownerName, openCount);
  notifications.announce(lines.title, lines.body, allowed);
  // The new memory is built from the old one and the kind of nudge, and the next pass reads it
  // back for its decision. A pass that decides on nothing returns earlier and leaves the memory as
  // stored.
  const QString remembered = dumpJson(Nudges::after(kind, memory, at).toJson());
  return repository_.settings().writeAppStats(
      [&](AppStatsCompanion& columns) { columns.nudgeJson = remembered; });
}

}  // namespace nolvex
