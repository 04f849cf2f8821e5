/*
 * Answers questions about the user's tasks by reading rows from the database and handing them to
 * TaskInsights, which works out the figures. Several figures start from personalBlocks, while
 * lastCompleted, onThisDay and chronicallyPushed start from everything getAllBlocks returns. A
 * failed read comes back as the failure of the figure itself, so a caller can tell it from an
 * empty answer. Nothing here writes.
 */
#include "models/recap/RecapBuilder.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

// The figure of a query over the rows read, or the read's failure.
template <class Fn>
auto over(const Result<TaskBlocks>& tasks, Fn&& figure)
    -> Result<std::invoke_result_t<Fn, const TaskBlocks&>> {
  using Outcome = Result<std::invoke_result_t<Fn, const TaskBlocks&>>;
  // The error is wrapped anew because the rows and the figure have different Result types; the
  // figure is not run at all.
  if (!tasks) return Outcome::failure(tasks.error());
  return Outcome::success(figure(*tasks));
}

}  // namespace

Result<std::vector<DayActivity>> TaskRepository::dailyActivity(int days) {
  return over(personalBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::dailyActivity(tasks, days, now());
  });
}

Result<InsightDuration> TaskRepository::focusedTodayDuration() {
  // The overload below filters to personal tasks, so this passes the unfiltered list; a caller
  // that already holds the live tasks can use the overload and spare this read.
  auto tasks = db_->getAllBlocks();
  if (!tasks) return Result<InsightDuration>::failure(tasks.error());
  return focusedTodayDuration(*tasks);
}

Result<InsightDuration> TaskRepository::focusedTodayDuration(const TaskBlocks& liveTasks) {
  return over(personalOf(liveTasks),
              [&](const TaskBlocks& tasks) { return TaskInsights::focusedToday(tasks, now()); });
}

Result<std::vector<LaneBreakdown>> TaskRepository::trackBreakdown() {
  // The breakdown needs the lanes as well as the tasks, and a failed lane read ends here before
  // the tasks are read.
  auto lanes = db_->getAllTracks();
  if (!lanes) return Result<std::vector<LaneBreakdown>>::failure(lanes.error());
  return over(personalBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::trackBreakdown(tasks, *lanes, now());
  });
}

Result<std::optional<TaskBlock>> TaskRepository::lastCompleted() {
  return over(db_->getAllBlocks(), &TaskInsights::lastCompleted);
}

Result<TaskBlocks> TaskRepository::onThisDay() {
  return over(db_->getAllBlocks(),
              [&](const TaskBlocks& tasks) { return TaskInsights::onThisDay(tasks, now()); });
}

Result<std::optional<BestDay>> TaskRepository::personalBest() {
  return over(personalBlocks(),
              [&](const TaskBlocks& tasks) { return TaskInsights::personalBest(tasks, now()); });
}

Result<TaskBlocks> TaskRepository::chronicallyPushed(int threshold) {
  return over(db_->getAllBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::chronicallyPushed(tasks, threshold);
  });
}

int TaskRepository::rescheduleCount(const TaskBlock& task) {
  return TaskInsights::rescheduleCount(task);
}

Result<InsightDuration> TaskRepository::scheduledLoadOn(const QDateTime& day) {
  return over(personalBlocks(),
              [&](const TaskBlocks& tasks) { return TaskInsights::scheduledLoadOn(tasks, day); });
}

Result<std::optional<double>> TaskRepository::consistencyRatio() {
  return over(personalBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::consistencyRatio(tasks, now());
  });
}

Result<InsightDuration> TaskRepository::totalFocusedDuration() {
  return over(personalBlocks(), &TaskInsights::totalFocused);
}

Result<Recap> TaskRepository::buildRecap(RecapPeriod period,
                                         const std::optional<QStringList>& highlightIds) {
  auto tasks = personalBlocks();
  if (!tasks) return Result<Recap>::failure(tasks.error());
  auto best = bestStreak();
  if (!best) return Result<Recap>::failure(best.error());
  // Two layers are opened here: the Result says the read worked, and the optional inside may still
  // be empty. Having no best streak is no error, and the recap then gets 0.
  const int streak = best.value() ? best.value()->streak : 0;
  return Result<Recap>::success(buildRecapOf(*tasks, period, highlightIds, streak, now()));
}

}  // namespace nolvex
