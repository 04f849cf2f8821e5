/*
 * Turns clock ticks into short texts beside the playhead. Each tick looks up the running task,
 * reloads the milestones if the task changed, and shows those that are due, with next_ marking the
 * first one not yet shown. A timer clears the text again. The provider supplies the database
 * lookup and the clock feed, and gives the first tick itself.
 */
#include "state/timeline/PlayheadNudges.h"

#include "core/Clock.h"
#include "data/DatabaseProvider.h"
#include "models/task/ActiveBlocks.h"
#include "state/timeline/TimelineClock.h"
#include "state/timeline/TimelineQueries.h"

namespace nolvex {

PlayheadNudgeNotifier::PlayheadNudgeNotifier(RunningTask running, int showMs)
    : StateNotifier(std::nullopt), running_(std::move(running)) {
  clear_.setSingleShot(true);
  clear_.setInterval(showMs);
  connect(&clear_, &QTimer::timeout, this, [this] { setState(std::nullopt); });
}

void PlayheadNudgeNotifier::onTick(const QDateTime& now) {
  const std::optional<TaskBlock> task = running_(now);
  const std::optional<QString> id = task ? std::optional(task->id) : std::nullopt;
  if (id != activeId_) {
    // Edits of the same running task keep its milestones; another task starts from its first.
    activeId_ = id;
    milestones_ = task ? milestonesFor(instantFrom(task->start), instantFrom(task->end))
                       : std::vector<PlayheadMilestone>{};
    next_ = 0;
  }
  const Instant at = instantFrom(now);
  // Counts on milestones in ascending time. With milestones at 10:00 and 10:15 and a first tick at
  // 10:20, both are published in this pass and next_ ends at 2, so neither is shown again for this
  // task.
  while (next_ < milestones_.size() && !(at < milestones_[next_].at)) {
    show(milestones_[next_].text);
    ++next_;
  }
}

void PlayheadNudgeNotifier::show(const QString& text) {
  // Starting a running timer restarts it, so a replacing text gets its full time.
  clear_.start();
  setState(text);
}

const NotifierCell<PlayheadNudgeNotifier> playheadNudgeProvider{
    "playheadNudgeProvider", [](Ref& ref) {
      std::shared_ptr<AppDatabase> db = ref.read(databaseProvider);
      auto notifier = std::make_unique<PlayheadNudgeNotifier>(
          [db](const QDateTime& now) -> std::optional<TaskBlock> {
            const qint64 ms = now.toMSecsSinceEpoch();
            // The moment is passed as a range of no length: at 1500 ms the query asks for a start
            // up to second 1 and an end from second 2.
            const auto tasks = selectBlocksInRange(*db, ms, ms);
            if (!tasks) return std::nullopt;
            const TaskBlock* running = runningTaskIn(*tasks, now);
            return running ? std::optional(*running) : std::nullopt;
          });
      PlayheadNudgeNotifier* target = notifier.get();
      Container& container = ref.container();
      // The raw pointer stays valid in the callback because the notifier owns the subscription
      // through keep.
      target->keep(container.subscribe(timelineClockProvider, [target](const auto& clock) {
        if (clock.hasValue()) target->onTick(clock.value());
      }));
      const auto& clock = container.read(timelineClockProvider);
      target->onTick(clock.hasValue() ? clock.value() : container.read(clockProvider)->now());
      return notifier;
    }};

}  // namespace nolvex
