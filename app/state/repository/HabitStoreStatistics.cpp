#include "data/AppDatabase.h"
#include "models/recap/RecapBuilder.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

// The figure of a query over the rows read, or the read's failure.
template <class Fn>
auto over(const Result<TaskBlocks>& tasks, Fn&& figure)
    -> Result<std::invoke_result_t<Fn, const TaskBlocks&>> {
  using Outcome = Result<std::invoke_result_t<Fn, const TaskBlocks&>>;
  if (!tasks) return Outcome::failure(tasks.error());
  return Outcome::success(figure(*tasks));
}

}  // namespace

Result<std::vector<DayActivity>> HabitStore::dailyActivity(int days) {
  return over(repository_.tasks().personalBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::dailyActivity(tasks, days, now());
  });
}

Result<InsightDuration> HabitStore::focusedTodayDuration() {
  auto tasks = db_->getAllBlocks();
  if (!tasks) return Result<InsightDuration>::failure(tasks.error());
  return focusedTodayDuration(*tasks);
}

Result<InsightDuration> HabitStore::focusedTodayDuration(const TaskBlocks& liveTasks) {
  return over(repository_.tasks().personalOf(liveTasks),
              [&](const TaskBlocks& tasks) { return TaskInsights::focusedToday(tasks, now()); });
}

Result<std::vector<LaneBreakdown>> HabitStore::trackBreakdown() {
  auto lanes = db_->getAllTracks();
  if (!lanes) return Result<std::vector<LaneBreakdown>>::failure(lanes.error());
  return over(repository_.tasks().personalBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::trackBreakdown(tasks, *lanes, now());
  });
}

Result<std::optional<TaskBlock>> HabitStore::lastCompleted() {
  return over(db_->getAllBlocks(), &TaskInsights::lastCompleted);
}

Result<TaskBlocks> HabitStore::onThisDay() {
  return over(db_->getAllBlocks(),
              [&](const TaskBlocks& tasks) { return TaskInsights::onThisDay(tasks, now()); });
}

Result<std::optional<BestDay>> HabitStore::personalBest() {
  return over(repository_.tasks().personalBlocks(),
              [&](const TaskBlocks& tasks) { return TaskInsights::personalBest(tasks, now()); });
}

Result<TaskBlocks> HabitStore::chronicallyPushed(int threshold) {
  return over(db_->getAllBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::chronicallyPushed(tasks, threshold);
  });
}

int HabitStore::rescheduleCount(const TaskBlock& task) {
  return TaskInsights::rescheduleCount(task);
}

Result<InsightDuration> HabitStore::scheduledLoadOn(const QDateTime& day) {
  return over(repository_.tasks().personalBlocks(),
              [&](const TaskBlocks& tasks) { return TaskInsights::scheduledLoadOn(tasks, day); });
}

Result<std::optional<double>> HabitStore::consistencyRatio() {
  return over(repository_.tasks().personalBlocks(), [&](const TaskBlocks& tasks) {
    return TaskInsights::consistencyRatio(tasks, now());
  });
}

Result<InsightDuration> HabitStore::totalFocusedDuration() {
  return over(repository_.tasks().personalBlocks(), &TaskInsights::totalFocused);
}

Result<Recap> HabitStore::buildRecap(RecapPeriod period,
                                     const std::optional<QStringList>& highlightIds) {
  auto tasks = repository_.tasks().personalBlocks();
  if (!tasks) return Result<Recap>::failure(tasks.error());
  auto best = bestStreak();
  if (!best) return Result<Recap>::failure(best.error());
  const int streak = best.value() ? best.value()->streak : 0;
  return Result<Recap>::success(buildRecapOf(*tasks, period, highlightIds, streak, now()));
}

}  // namespace nolvex
