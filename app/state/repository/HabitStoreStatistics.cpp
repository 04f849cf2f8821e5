/*
 * Answers the statistics and recap questions put to HabitStore, such as worked time, completions
 * per day, missed tasks, the best day and totals per lane. Figures over the whole history go to a
 * HistoryDigest, made on first use and kept, while questions about a few tasks read just those
 * rows and leave the judging to TaskInsights. Where a figure leaves out shared lanes, their ids
 * are gathered first, from lane rows kept between calls. A failed read ends the call with that
 * read's error, so no figure comes from part of its data.
 */
#include <algorithm>

#include "data/AppDatabase.h"
#include "data/KeptRows.h"
#include "data/TaskSearchQueries.h"
#include "data/TaskSubsetQueries.h"
#include "data/records/StoredValues.h"
#include "models/recap/RecapBuilder.h"
#include "models/task/CompletedSegment.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/HabitStore.h"
#include "state/repository/HistoryDigest.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/dates/LocalDays.h"

namespace nolvex {

namespace {

// The figure of a query over the rows read, or the read's failure.
template <class Fn>
auto over(const Result<TaskBlocks>& tasks, Fn&& figure)
    -> Result<std::invoke_result_t<Fn, const TaskBlocks&>> {
  using Outcome = Result<std::invoke_result_t<Fn, const TaskBlocks&>>;
  // The error is passed on as it came, so a caller can tell a failed read from a figure taken over
  // no rows.
  if (!tasks) return Outcome::failure(tasks.error());
  return Outcome::success(figure(*tasks));
}

// The local days "on this day" looks back to from now: one to four weeks ago, and today's date in
// each earlier year back to the year of the earliest time given (none in a year without it).
std::vector<QDate> lookedBackDays(const QDateTime& earliest, const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  std::vector<QDate> days;
  // On 12 March 2024, with the earliest start in 2022, the result is 5 March, 27, 20 and 13
  // February, then 12 March of 2023 and of 2022.
  for (int weeks = 1; weeks <= 4; ++weeks) days.push_back(today.addDays(-7 * weeks));
  for (int year = today.year() - 1; year >= earliest.toLocalTime().date().year(); --year) {
    // On 29 February 2024 the dates built for 2023 to 2021 are invalid and are skipped, while 2020
    // still counts. Stepping back with addYears would give 28 February instead.
    const QDate day(year, today.month(), today.day());
    if (day.isValid()) days.push_back(day);
  }
  return days;
}

}  // namespace

HabitStore::HabitStore(std::shared_ptr<RepositoryCore> core, TaskRepository& repository)
    : StoreBase(std::move(core), repository) {}

// Defaulted here, where HistoryDigest is a complete type and can be destroyed.
HabitStore::~HabitStore() = default;

// The same digest must serve every call: a new one would have to read the whole history again
// before its first answer.
HistoryDigest& HabitStore::historyDigest() {
  if (!historyDigest_) historyDigest_ = std::make_unique<HistoryDigest>(*db_);
  return *historyDigest_;
}

// Hands out a pointer to the kept rows, not a copy. The query captures db_ itself and not the
// store, so it does not depend on `this`.
Result<const std::vector<Track>*> HabitStore::keptLanes() {
  if (!keptLanes_) {
    keptLanes_ = std::make_unique<KeptRows<Track>>(*db_, QStringLiteral("tracks"),
                                                   [db = db_] { return db->getAllTracks(); });
  }
  return keptLanes_->current();
}

// These ids serve as the excluded lanes of the digest's figures. Callers stop when this fails,
// since an empty list would let the work on shared lanes into the figure.
Result<QStringList> HabitStore::sharedLanes() {
  auto lanes = keptLanes();
  if (!lanes) return Result<QStringList>::failure(lanes.error());
  return Result<QStringList>::success(TaskStore::sharedLaneIdsOf(**lanes));
}

Result<std::vector<DayActivity>> HabitStore::dailyActivity(int days) {
  auto lanes = sharedLanes();
  if (!lanes) return Result<std::vector<DayActivity>>::failure(lanes.error());
  return historyDigest().dailyActivity(days, now(), *lanes);
}

Result<InsightDuration> HabitStore::focusedTodayDuration() {
  auto lanes = sharedLanes();
  if (!lanes) return Result<InsightDuration>::failure(lanes.error());
  // The end comes from the next calendar date, not from adding 24 hours, so a day of 23 or 25
  // hours at a clock change is still covered whole.
  const QDateTime from = TaskInsights::dayOf(now());
  return historyDigest().workedWithin(from, localAt(from.date().addDays(1)), *lanes);
}

// Takes no excluded lanes, unlike the figures around it: missed tasks on shared lanes are counted
// too. The same goes for waitingCount.
Result<int> HabitStore::missedCount() {
  return historyDigest().missedCount();
}

Result<int> HabitStore::waitingCount() {
  return historyDigest().waitingCount();
}

Result<std::vector<LaneBreakdown>> HabitStore::trackBreakdown() {
  using Outcome = Result<std::vector<LaneBreakdown>>;
  auto lanes = keptLanes();
  if (!lanes) return Outcome::failure(lanes.error());
  auto shared = sharedLanes();
  if (!shared) return Outcome::failure(shared.error());
  return trackBreakdownOf(**lanes, *shared, now());
}

// The digest counts by lane id and leaves the names empty, so the lane rows are needed as well for
// breakdownOf. The caller passes the instant, which lets taskFigures use one for all its parts.
Result<std::vector<LaneBreakdown>> HabitStore::trackBreakdownOf(const std::vector<Track>& lanes,
                                                                const QStringList& sharedLanes,
                                                                const QDateTime& at) {
  using Outcome = Result<std::vector<LaneBreakdown>>;
  const QDateTime from = TaskInsights::dayOf(at);
  auto counts =
      historyDigest().laneCountsStartingIn(from, localAt(from.date().addDays(1)), sharedLanes);
  if (!counts) return Outcome::failure(counts.error());
  return Outcome::success(TaskInsights::breakdownOf(*counts, lanes));
}

Result<std::optional<TaskBlock>> HabitStore::lastCompleted() {
  return lastCompletedOf();
}

// Works in two steps: the digest knows which rowid was finished last, and only that row is then
// read whole. With no completed task the result is a success holding nullopt, not a failure.
Result<std::optional<TaskBlock>> HabitStore::lastCompletedOf() {
  using Outcome = Result<std::optional<TaskBlock>>;
  auto latest = historyDigest().lastCompletedRowid();
  if (!latest) return Outcome::failure(latest.error());
  if (!*latest) return Outcome::success(std::nullopt);
  auto rows = TaskSearchQueries::liveRowsAt(*db_, {**latest},
                                            TaskSearchQueries::AnswerColumns::whole);
  if (!rows) return Outcome::failure(rows.error());
  return Outcome::success(std::move(rows->front()));
}

Result<TaskBlocks> HabitStore::onThisDay() {
  // Read once, so that the days fetched and the rule applied to them agree even if midnight passes
  // during the query.
  const QDateTime at = now();
  auto earliest = TaskSubsetQueries::earliestCompletedStart(*db_);
  if (!earliest) return Result<TaskBlocks>::failure(earliest.error());
  if (!*earliest) return Result<TaskBlocks>::success({});
  // Only the local days the figure looks back to can hold its tasks: those days are read, and
  // the figure's own rule picks from them.
  std::vector<TaskSubsetQueries::SecondsSpan> days;
  // Each span runs to the start of the next date as startOfDay gives it, which also holds where a
  // clock change skips midnight.
  for (const QDate& day : lookedBackDays(fromStoredSeconds(**earliest), at)) {
    days.emplace_back(day.startOfDay().toSecsSinceEpoch(),
                      day.addDays(1).startOfDay().toSecsSinceEpoch());
  }
  return over(TaskSubsetQueries::completedStartingWithin(*db_, std::move(days)),
              [&](const TaskBlocks& tasks) { return TaskInsights::onThisDay(tasks, at); });
}

// Cheap to ask again: the digest keeps its last best day and returns it while the tasks, the date
// and the excluded lanes stay the same.
Result<std::optional<BestDay>> HabitStore::personalBest() {
  auto lanes = sharedLanes();
  if (!lanes) return Result<std::optional<BestDay>>::failure(lanes.error());
  return historyDigest().bestDay(TaskInsights::kBestDayWindow, now(), *lanes);
}

Result<TaskBlocks> HabitStore::chronicallyPushed(int threshold) {
  // SQL leaves out the finished tasks and those moved fewer times; the figure checks the rest.
  return over(TaskSubsetQueries::openRowsMovedAtLeast(*db_, threshold), [&](const TaskBlocks& tasks) {
    return TaskInsights::chronicallyPushed(tasks, threshold);
  });
}

int HabitStore::rescheduleCount(const TaskBlock& task) {
  return TaskInsights::rescheduleCount(task);
}

// Read from the database, not from the digest. The rows pass through personalOf before they are
// summed, and the figure is given the caller's `day`, not the bounds used for the read.
Result<InsightDuration> HabitStore::scheduledLoadOn(const QDateTime& day) {
  // Only tasks meeting the day can add to its load.
  const QDateTime from = TaskInsights::dayOf(day);
  const QDateTime to = localAt(from.date().addDays(1));
  auto meeting = db_->getBlocksMeeting(from.toSecsSinceEpoch(), to.toSecsSinceEpoch());
  if (!meeting) return Result<InsightDuration>::failure(meeting.error());
  return over(repository_.tasks().personalOf(*meeting),
              [&](const TaskBlocks& tasks) { return TaskInsights::scheduledLoadOn(tasks, day); });
}

Result<std::optional<double>> HabitStore::consistencyRatio() {
  using Outcome = Result<std::optional<double>>;
  auto lanes = sharedLanes();
  if (!lanes) return Outcome::failure(lanes.error());
  auto counts = insightCountsOf(*lanes, now());
  if (!counts) return Outcome::failure(counts.error());
  return Outcome::success(TaskInsights::consistencyOf(counts->doneSince, counts->missedSince));
}

// Both consistencyRatio and taskFigures take their counts here, so they share one window and
// cannot drift apart.
Result<InsightCounts> HabitStore::insightCountsOf(const QStringList& sharedLanes,
                                                  const QDateTime& at) {
  return historyDigest().countsSince(TaskInsights::consistencyWindowStart(at), sharedLanes);
}

Result<InsightDuration> HabitStore::totalFocusedDuration() {
  auto lanes = sharedLanes();
  if (!lanes) return Result<InsightDuration>::failure(lanes.error());
  return totalFocusedOf(*lanes);
}

Result<InsightDuration> HabitStore::totalFocusedOf(const QStringList& sharedLanes) {
  return historyDigest().workedTime(sharedLanes);
}

// Gathers several figures in one answer through the same helpers that the single questions use, so
// both give the same numbers. One failing part fails the whole.
Result<HabitStore::TaskFigures> HabitStore::taskFigures() {
  using Outcome = Result<TaskFigures>;
  auto lanes = keptLanes();
  if (!lanes) return Outcome::failure(lanes.error());
  auto sharedIds = sharedLanes();
  if (!sharedIds) return Outcome::failure(sharedIds.error());
  const QStringList& shared = *sharedIds;
  // A single instant for the counts and the breakdown; two calls to now() around midnight could
  // mix two days in one answer.
  const QDateTime at = now();
  auto focused = totalFocusedOf(shared);
  if (!focused) return Outcome::failure(focused.error());
  auto counts = insightCountsOf(shared, at);
  if (!counts) return Outcome::failure(counts.error());
  auto last = lastCompletedOf();
  if (!last) return Outcome::failure(last.error());
  auto breakdown = trackBreakdownOf(**lanes, shared, at);
  if (!breakdown) return Outcome::failure(breakdown.error());
  return Outcome::success(TaskFigures{
      .totalFocused = *focused,
      .consistency = TaskInsights::consistencyOf(counts->doneSince, counts->missedSince),
      .repeatCompletions = counts->repeatCompletions,
      .lastCompleted = std::move(last).value(),
      .lanes = std::move(breakdown).value(),
  });
}

Result<Recap> HabitStore::buildRecap(RecapPeriod period,
                                     const std::optional<QStringList>& highlightIds) {
  const QDateTime at = now();
  auto lanes = sharedLanes();
  if (!lanes) return Result<Recap>::failure(lanes.error());
  const QDate today = at.toLocalTime().date();
  // The period includes today: for 7 days on 10 March the read runs from 4 March to the start of
  // 11 March, hence the 1 added to the negated length.
  auto read = db_->getTasksStartingIn(localAt(today.addDays(1 - RecapPeriodX::days(period))),
                                      localAt(today.addDays(1)), *lanes);
  if (!read) return Result<Recap>::failure(read.error());
  TaskBlocks inPeriod = std::move(read).value();
  // Tasks still sealed at this instant are dropped before the recap is built; recapLifetime
  // applies the same test to its candidates.
  std::erase_if(inPeriod, [&](const TaskBlock& task) { return TaskBlockX::isSealedAt(task, at); });
  auto lifetime = recapLifetime(*lanes, at);
  if (!lifetime) return Result<Recap>::failure(lifetime.error());
  auto best = bestStreak();
  if (!best) return Result<Recap>::failure(best.error());
  // Having no best streak is not an error and counts as a streak of 0.
  const int streak = best.value() ? best.value()->streak : 0;
  return Result<Recap>::success(
      buildRecapFrom(inPeriod, *lifetime, period, highlightIds, streak, at));
}

Result<RecapLifetime> HabitStore::recapLifetime(const QStringList& sharedLanes,
                                                const QDateTime& at) {
  using Outcome = Result<RecapLifetime>;
  // Tasks without a seal are counted in SQL, their worked time read from that column alone; the
  // few with a seal are judged one by one.
  auto totals = db_->getUnsealedTotals(sharedLanes, TaskInsights::kFocusSessionPrefix);
  if (!totals) return Outcome::failure(totals.error());
  auto work = db_->getUnsealedWork(sharedLanes);
  if (!work) return Outcome::failure(work.error());
  auto sealed = db_->getSealedCandidates(sharedLanes);
  if (!sealed) return Outcome::failure(sealed.error());
  RecapLifetime lifetime;
  // The totals are assigned, not added, so this has to come before the loop below; after it, they
  // would overwrite what the sealed candidates brought in.
  lifetime.finished = totals->completed;
  lifetime.done = totals->countedDone;
  lifetime.missed = totals->countedMissed;
  lifetime.firstCounted = totals->firstCounted;
  lifetime.focused += workedTimeOf(*work);
  // A candidate whose seal no longer holds at `at` is added on top of the totals. This relies on
  // the unsealed reads leaving such tasks out, or they would count twice.
  for (const TaskBlock& task : *sealed) {
    if (!TaskBlockX::isSealedAt(task, at)) addToRecapLifetime(lifetime, task);
  }
  return Outcome::success(lifetime);
}

}  // namespace nolvex
