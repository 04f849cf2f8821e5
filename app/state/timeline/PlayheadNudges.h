#pragma once
// The milestone the playhead's pill shows for three seconds as now passes it while a task runs.

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "core/cells/Cells.h"
#include "data/tables/TaskBlocks.h"
#include "models/timeline/PlayheadMilestones.h"

namespace nolvex {

inline constexpr int kPlayheadNudgeMs = 3000;

// Its state is the text to show, none between nudges.
class PlayheadNudgeNotifier : public StateNotifier<std::optional<QString>> {
 public:
  // The task running at a moment, none when no task runs.
  using RunningTask = std::function<std::optional<TaskBlock>(const QDateTime&)>;

  // A text stays showMs milliseconds unless a newer one replaces it.
  explicit PlayheadNudgeNotifier(RunningTask running, int showMs = kPlayheadNudgeMs);

  // Reloads the milestones when another task (or none) runs, then shows every milestone that now
  // has reached, in order, so that the last one stays.
  void onTick(const QDateTime& now);
  // Keeps the clock feed for as long as the notifier lives.
  void keep(Subscription clock) { clock_ = std::move(clock); }

 private:
  void show(const QString& text);

  RunningTask running_;
  std::optional<QString> activeId_;
  std::vector<PlayheadMilestone> milestones_;
  std::size_t next_ = 0;
  QTimer clear_;
  Subscription clock_;
};

// Follows the timeline's one-second clock from its first read for the rest of the run.
extern const NotifierCell<PlayheadNudgeNotifier> playheadNudgeProvider;

}  // namespace nolvex
