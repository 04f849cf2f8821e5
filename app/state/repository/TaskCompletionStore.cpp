/*
 * Moves tasks between their states and keeps the points, rewards and companion memory of the
 * app-wide row. A change to one task goes through mutate, whose callback turns the current row
 * into a changed copy, while a change to many tasks collects the rows first and writes them inside
 * one inStep. Points, rewards and companion records go through changeAppStats, which shows a
 * callback the stored row and writes back the columns that callback fills. Completing a task uses
 * both ways in turn: the task is saved first, then points, cue and companion follow, and a failure
 * in that second half is printed rather than returned.
 */
#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "models/companion/CompanionReflection.h"
#include "models/companion/CompanionSettings.h"
#include "models/companion/CompanionTutor.h"
#include "models/palette/Reward.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/CompletionCue.h"
#include "state/repository/HabitStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex {

namespace {

using Changed = Result<std::optional<TaskBlock>>;

// 36000 seconds. isOvercommitted compares with a strict greater-than, so a day of exactly ten
// hours does not count.
constexpr qint64 kOvercommittedSeconds = 10 * 60 * 60;

// The worked span of a completion at now: from the start up to now, kept within the plan.
CompletedSegment completionSegment(const TaskBlock& task, const QDateTime& now) {
  // Completing a task before its planned start gives a segment of no length: a 9:00 to 10:00 task
  // done at 8:30 gets 9:00 to 9:00, never a negative span.
  if (now < task.start) return {task.start, task.start};
  // For the same task, done at 9:40 gives 9:00 to 9:40, and done at 11:00 stops at the planned
  // end, 10:00.
  return {task.start, now < task.end ? now : task.end};
}

// Decodes the stored segments, adds one at the end and encodes the whole list again. Overlap with
// earlier segments is not checked here, and callers have to pass a segment that does not end
// before it starts.
TaskBlock withSegment(const TaskBlock& task, const CompletedSegment& segment) {
  QList<CompletedSegment> segments = TaskBlockX::completedSegments(task);
  segments.append(segment);
  TaskBlock copy = task;
  copy.completedSegmentsJson = encodeCompletedSegments(segments);
  return copy;
}

// The companion record of the app-wide row changed by edit, as a partial row; none when the
// stored record could not be read in full, since writing it back would lose what it dropped.
std::optional<AppStatsCompanion> companionChange(
    const std::optional<AppStat>& stats, const QDateTime& now,
    const std::function<void(CompanionSettings&)>& edit) {
  // A missing row and a row without a companion record both become empty text, so the first edit
  // starts from whatever read makes of that.
  const QString text = stats && stats->companionJson ? *stats->companionJson : QString();
  CompanionSettingsReading reading = CompanionSettings::read(text, now);
  // Blank text holds nothing that could be lost, so it never blocks the edit, even when read
  // reports it as unreadable.
  if (reading.unreadable && !text.trimmed().isEmpty()) {
    printDiagnostic(QStringLiteral("companion memory left as stored"),
                    QStringLiteral("the stored record could not be read in full"));
    return std::nullopt;
  }
  edit(reading.settings);
  // Just this one column is filled, so the partial update leaves points and rewards alone.
  AppStatsCompanion change;
  change.companionJson = reading.settings.encode();
  return change;
}

TaskBlock withState(const TaskBlock& task, BlockState state) {
  TaskBlock copy = task;
  copy.state = BlockStateX::name(state);
  return copy;
}

}  // namespace

TaskCompletionStore::TaskCompletionStore(std::shared_ptr<RepositoryCore> core,
                                         TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

TaskCompletionStore::~TaskCompletionStore() = default;

qint64 TaskCompletionStore::completionPoints(TaskPriority priority) {
  switch (priority) {
    case TaskPriority::none:
      return 5;
    case TaskPriority::low:
      return 8;
    case TaskPriority::medium:
      return 10;
    case TaskPriority::high:
      return 15;
    case TaskPriority::anyhow:
      return 20;
  }
  // Reached by a value that none of the cases names; it earns the same as no priority.
  return 5;
}

Result<std::optional<TaskBlock>> TaskCompletionStore::complete(const QString& id) {
  auto before = db_->getBlock(id);
  if (!before) return Changed::failure(before.error());
  if (!before.value()) return Changed::success(std::nullopt);
  // State and priority are taken before mutate, because the row it gives back is completed either
  // way and could no longer tell a repeat from a new completion.
  const bool wasCompleted = TaskBlockX::blockState(**before) == BlockState::completed;
  const TaskPriority priority = TaskBlockX::taskPriority(**before);
  // One moment serves the end of the worked segment, the clock text in the history and the
  // companion's episode, so the three agree.
  const QDateTime at = now();
  auto changed = mutate(
      id,
      [&](const TaskBlock& current) {
        // A second completion adds no worked time: the span was counted the first time.
        const bool counted = TaskBlockX::blockState(current) == BlockState::completed;
        TaskBlock copy = counted ? current : withSegment(current, completionSegment(current, at));
        copy = withState(copy, BlockState::completed);
        copy.completionRatio = 1.0;
        return withHistory(copy, HistoryEventType::completed, formatClock(at));
      },
      QStringLiteral("Complete block"));
  // A failure, a task that is not there and a repeated completion all stop here, before points,
  // cue and companion.
  if (!changed || !changed.value() || wasCompleted) return changed;
  // The task is already saved as completed at this point. Returning this error would tell the
  // caller that the completion failed, so it is printed and the steps below still run.
  if (Status awarded = awardPoints(completionPoints(priority)); !awarded) {
    printDiagnostic(QStringLiteral("could not award points"), awarded.error());
  }
  if (completionCue_) completionCue_->taskDone();
  const QString title = (*changed)->title;
  Status told = Status::success();
  // A title that names a lesson ends that lesson instead of being remembered as an ordinary
  // completed task. A blank title is not remembered at all.
  if (lessonNameIn(title)) {
    told = finishLesson();
  } else if (!title.trimmed().isEmpty()) {
    told = recordEpisode(title, at);
  }
  if (!told)
    printDiagnostic(QStringLiteral("could not update the companion's memory"), told.error());
  return changed;
}

Result<std::optional<TaskBlock>> TaskCompletionStore::reopen(const QString& id) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = withState(current, BlockState::upcoming);
        copy.completionRatio = 0.0;
        return withHistory(copy, HistoryEventType::reopened, QString());
      },
      QStringLiteral("Reopen block"));
}

Result<std::optional<TaskBlock>> TaskCompletionStore::cancel(const QString& id) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        // Only the state and the history change. The ratio and the worked segments stay as they
        // were, unlike in reopen, which sets the ratio back to 0.
        return withHistory(withState(current, BlockState::cancelled), HistoryEventType::cancelled,
                           QString());
      },
      QStringLiteral("Cancel block"));
}

Result<std::optional<TaskBlock>> TaskCompletionStore::markPartial(const QString& id, double ratio) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        TaskBlock copy = withState(current, BlockState::partial);
        // NaN is tested first because it compares false with both bounds and clamp would pass it
        // through. Otherwise 1.4 becomes 1.0 and -0.2 becomes 0.0.
        copy.completionRatio = std::isnan(ratio) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
        return copy;
      },
      QStringLiteral("Mark partial"));
}

Result<std::optional<TaskBlock>> TaskCompletionStore::markMissed(const QString& id) {
  return mutate(
      id,
      [&](const TaskBlock& current) {
        return withHistory(withState(current, BlockState::missed), HistoryEventType::missed,
                           formatClock(now()));
      },
      QStringLiteral("Mark missed"));
}

Result<std::optional<TaskBlock>> TaskCompletionStore::logTimeSegment(const QString& id,
                                                                     const QDateTime& start,
                                                                     const QDateTime& end) {
  // A segment ending at or before its start would count negative work in every focus total.
  if (!start.isValid() || !end.isValid() || end <= start) {
    return Changed::failure(QStringLiteral("A logged time must end after it starts"));
  }
  return mutate(
      id,
      [&](const TaskBlock& current) {
        // The segment is stored as given, not cut to the planned span as complete does, and the
        // state and ratio are left alone.
        TaskBlock copy = withSegment(current, {start, end});
        copy.updatedAt = now();
        return copy;
      },
      QStringLiteral("Log time"));
}

Status TaskCompletionStore::setPriorityMany(const QStringList& ids, TaskPriority priority) {
  return changeEach(ids, QStringLiteral("Set priority on %1 blocks"),
                    [&](TaskBlock& task) { task.priority = TaskPriorityX::name(priority); });
}

Status TaskCompletionStore::setColorMany(const QStringList& ids, quint32 color) {
  return changeEach(ids, QStringLiteral("Recolor %1 blocks"),
                    [&](TaskBlock& task) { task.colorValue = color; });
}

Status TaskCompletionStore::changeEach(const QStringList& ids, const QString& label,
                                       const std::function<void(TaskBlock&)>& change) {
  // All rows are read before the step begins, so a failed read returns with nothing written.
  TaskBlocks found;
  for (const QString& id : ids) {
    auto stored = db_->getBlock(id);
    if (!stored) return Status::failure(stored.error());
    // Ids without a row are skipped, and the label counts what was found: three ids with one
    // unknown give "Set priority on 2 blocks".
    if (stored.value()) found.push_back(**stored);
  }
  return inStep(label.arg(found.size()), [&](WriteStep& step) -> Status {
    for (const TaskBlock& before : found) {
      TaskBlock after = before;
      change(after);
      after.updatedAt = now();
      // The first failed write ends the loop, and its error becomes the outcome of the step's
      // callback.
      if (Status saved = writeBlock(step, before, after); !saved) return saved;
    }
    return Status::success();
  });
}

Result<bool> TaskCompletionStore::isOvercommitted(const QDateTime& day) {
  auto load = repository_.habits().scheduledLoadOn(day);
  if (!load) return Result<bool>::failure(load.error());
  return Result<bool>::success(*load > std::chrono::seconds(kOvercommittedSeconds));
}

Status TaskCompletionStore::changeAppStats(
    const std::function<std::optional<AppStatsCompanion>(const std::optional<AppStat>&)>& change) {
  return repository_.settings().updateAppStats(
      [&](const std::optional<AppStat>& stored, AppStatsCompanion& columns) {
        // Translates between the two forms of callback: no value from change becomes false, and a
        // value is moved into the columns that updateAppStats passed in.
        auto written = change(stored);
        if (!written) return false;
        columns = std::move(*written);
        return true;
      });
}

Status TaskCompletionStore::awardPoints(qint64 points) {
  return changeAppStats([&](const std::optional<AppStat>& stats) {
    AppStatsCompanion change;
    // The sum is built from the row as read for this very update. Without a row the balance counts
    // as 0, so a first award of 10 writes 10, and a later 15 makes it 25.
    change.rewardPoints = (stats ? stats->rewardPoints : 0) + points;
    return std::optional(change);
  });
}

Status TaskCompletionStore::addReward(const QString& name, qint64 cost) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || cost <= 0) return Status::success();
  return changeAppStats([&](const std::optional<AppStat>& stats) {
    QList<Reward> rewards =
        Reward::decode(stats ? std::optional(stats->rewardsJson) : std::nullopt);
    // Each reward gets an id of its own, so two with the same name stay apart; redeeming and
    // removing both go by id.
    rewards.append(Reward{newId(), trimmed, cost});
    AppStatsCompanion change;
    change.rewardsJson = Reward::encode(rewards);
    return std::optional(change);
  });
}

Result<bool> TaskCompletionStore::redeemReward(const QString& id) {
  // Carries the answer out of the callback, since changeAppStats itself returns just a Status.
  bool redeemed = false;
  const Status written = changeAppStats([&](const std::optional<AppStat>& stats) {
    const QList<Reward> rewards =
        Reward::decode(stats ? std::optional(stats->rewardsJson) : std::nullopt);
    const auto reward = std::find_if(rewards.begin(), rewards.end(),
                                     [&](const Reward& entry) { return entry.id == id; });
    const qint64 balance = stats ? stats->rewardPoints : 0;
    // The end test must come first, as the cost cannot be read without a reward. An unknown id or
    // a balance that is too low writes nothing and ends as false, not as a failure. A balance of
    // 20 covers a cost of 20 and leaves 0.
    if (reward == rewards.end() || balance < reward->cost)
      return std::optional<AppStatsCompanion>();
    AppStatsCompanion change;
    change.rewardPoints = balance - reward->cost;
    redeemed = true;
    return std::optional(change);
  });
  // Checked before the flag is used: redeemed may already be true when the write itself fails.
  if (!written) return Result<bool>::failure(written.error());
  return Result<bool>::success(redeemed);
}

Status TaskCompletionStore::removeReward(const QString& id) {
  return changeAppStats([&](const std::optional<AppStat>& stats) {
    QList<Reward> rewards =
        Reward::decode(stats ? std::optional(stats->rewardsJson) : std::nullopt);
    rewards.removeIf([&](const Reward& reward) { return reward.id == id; });
    AppStatsCompanion change;
    change.rewardsJson = Reward::encode(rewards);
    return std::optional(change);
  });
}

Status TaskCompletionStore::recordEpisode(const QString& title, const QDateTime& time) {
  return changeAppStats([&](const std::optional<AppStat>& stats) {
    return companionChange(stats, now(), [&](CompanionSettings& settings) {
      // The new episode is added first and the whole list then consolidated; finishLesson records
      // its episode without that second step.
      settings.episodes = CompanionReflection::consolidate(CompanionEpisodes::record(
          settings.episodes, CompanionEpisode{EpisodeKind::taskCompleted, title, {}, {}, time}));
    });
  });
}

Status TaskCompletionStore::finishLesson() {
  // The hook may be unset, in which case there is no lesson to end and that counts as success.
  if (!companion().finishLesson) return Status::success();
  const std::optional<CompanionRoutine> routine = companion().finishLesson();
  if (!routine) return Status::success();
  const QDateTime at = now();
  const Status stored = changeAppStats([&](const std::optional<AppStat>& stats) {
    return companionChange(stats, at, [&](CompanionSettings& settings) {
      // Asked before the merge below, against the routines as they stood, because the merged list
      // already includes the one just taught.
      const bool correction = CompanionRoutine::isCorrection(settings.routines, routine->name);
      settings.routines = CompanionRoutine::merge(settings.routines, *routine);
      const EpisodeKind kind =
          correction ? EpisodeKind::correctedRoutine : EpisodeKind::taughtRoutine;
      settings.episodes = CompanionEpisodes::record(
          settings.episodes, CompanionEpisode{kind, routine->name, {}, {}, at});
    });
  });
  if (companion().taughtRoutine) companion().taughtRoutine();
  return stored;
}

}  // namespace nolvex
