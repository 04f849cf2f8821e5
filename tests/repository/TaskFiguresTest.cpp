/*
 * Checks that taskFigures(), which gathers several statistics in one call, agrees with the figures
 * computed separately. The first test compares it with the individual store queries, the second
 * with TaskInsights run over whole rows read from the database. Both also pin some results as
 * numbers, so the two ways cannot agree on a shared mistake there. Edited rows must be saved
 * before the figures are read.
 */
#include <gtest/gtest.h>

#include "DayTasks.h"
#include "models/stats/TaskInsights.h"
#include "models/task/ClanTimelines.h"
#include "models/task/HistoryEvent.h"
#include "state/repository/HabitStore.h"

namespace nolvex::testing {
namespace {

class TaskFigures : public DayTasksFixture {};

// The one-read figures agree with each figure read on its own, over own and shared tasks.
TEST_F(TaskFigures, OneReadGivesTheSameFiguresAsEachQuery) {
  const HabitStore::TaskFigures empty = repo().habits().taskFigures().value();
  EXPECT_EQ(empty.totalFocused.count(), 0);
  EXPECT_EQ(empty.consistency, std::nullopt);
  EXPECT_EQ(empty.lastCompleted, std::nullopt);
  EXPECT_TRUE(empty.lanes.empty());

  lane("shared", "Team", 1, QString("space-1"));
  TaskBlock streak = with(dayAt(0, 8), dayAt(0, 9), "completed", {{dayAt(0, 8), dayAt(0, 9)}});
  streak.streakGroupId = QStringLiteral("g");
  save(streak);
  // The segment lasts two hours although the task is planned for one, so planned time used by
  // mistake would change the total.
  TaskBlock series = with(dayAt(-2, 8), dayAt(-2, 9), "completed", {{dayAt(-2, 8), dayAt(-2, 10)}});
  series.recurrenceId = QStringLiteral("r");
  series.historyJson = encodeHistory({{dayAt(-2, 9), HistoryEventType::completed, "09:00"}});
  save(series);
  with(dayAt(-1, 9), dayAt(-1, 10), "missed");
  with(dayAt(0, 11), dayAt(0, 12), "upcoming");
  with(dayAt(-45, 9), dayAt(-45, 10), "missed");
  with(dayAt(0, 9), dayAt(0, 10), "completed", {{dayAt(0, 9), dayAt(0, 12)}}, "shared");
  TaskBlock sharedRepeat = with(dayAt(-1, 9), dayAt(-1, 10), "completed", {}, "shared");
  sharedRepeat.recurrenceId = QStringLiteral("r");
  save(sharedRepeat);

  HabitStore& habits = repo().habits();
  const HabitStore::TaskFigures figures = habits.taskFigures().value();
  EXPECT_EQ(figures.totalFocused, habits.totalFocusedDuration().value());
  // One hour from the streak task and two from the series; the three hours in the shared lane stay
  // out.
  EXPECT_EQ(figures.totalFocused, std::chrono::hours(3));
  EXPECT_EQ(figures.consistency, habits.consistencyRatio().value());
  // Two completed against one missed. The upcoming task counts on neither side, the missed one 45
  // days back is too old, and the shared ones are left out.
  EXPECT_DOUBLE_EQ(figures.consistency.value(), 2.0 / 3);
  EXPECT_EQ(figures.repeatCompletions, habits.repeatCompletionCount().value());
  // A streak group and a recurrence id each make a completion a repeat. The shared task with the
  // same recurrence id does not count.
  EXPECT_EQ(figures.repeatCompletions, 2);
  EXPECT_EQ(figures.lastCompleted, habits.lastCompleted().value());
  EXPECT_EQ(figures.lanes, habits.trackBreakdown().value());
  ASSERT_EQ(figures.lanes.size(), 1u);
  // One of today's two own tasks is completed.
  EXPECT_EQ(figures.lanes.front(), (LaneBreakdown{1, "Lane 1", 2}));
}

// The narrow reads give what the figures give over every whole row, around the edges of each.
TEST_F(TaskFigures, NarrowReadsAgreeWithTheFiguresOverEveryRow) {
  lane("shared", "Team", 1, QString("space-1"));
  // The extra half second moves the start of the window off a whole second, which the boundary
  // rows below rely on.
  clock().set(clock().now().addMSecs(500));
  const QDateTime now = clock().now();
  const QDateTime windowStart = TaskInsights::consistencyWindowStart(now);
  // Starts are kept in whole seconds: the window begins half-way through one, so its first
  // whole second is inside and the second it begins in is not.
  const QDateTime inside = QDateTime::fromSecsSinceEpoch(windowStart.toSecsSinceEpoch() + 1);
  // If the window begins at second S plus a half, this row starts at S + 1 and counts, while the
  // next starts at S and does not, even though it ends inside.
  with(inside, inside.addSecs(600), "completed");
  with(inside.addSecs(-1), inside.addSecs(600), "missed");
  with(dayAt(-2, 11), dayAt(-2, 12), "missed");
  // The session, the unscheduled row and the deleted row each fall inside the window but must not
  // change the consistency ratio.
  with(dayAt(-3, 9), dayAt(-3, 10), "completed", {}, "default", "Focus session 25 min");
  TaskBlock unscheduled = with(dayAt(-2, 9), dayAt(-2, 10), "missed");
  unscheduled.unscheduled = true;
  save(unscheduled);
  TaskBlock gone = with(dayAt(-1, 9), dayAt(-1, 10), "completed", {{dayAt(-1, 9), dayAt(-1, 11)}});
  gone.deleted = true;
  gone.recurrenceId = QStringLiteral("r");
  save(gone);
  // A finished task whose history says when; a later-changed one without a history entry.
  TaskBlock finished = with(dayAt(-5, 8), dayAt(-5, 9), "completed", {{dayAt(-5, 8), dayAt(-5, 9)}});
  finished.historyJson = encodeHistory({{dayAt(0, 7), HistoryEventType::completed, "07:00"}});
  finished.streakGroupId = QStringLiteral("g");
  save(finished);
  TaskBlock unstamped = with(dayAt(-4, 8), dayAt(-4, 9), "completed");
  unstamped.updatedAt = dayAt(0, 6);
  save(unstamped);
  // This task starts at today's first moment and the next at tomorrow's, testing both edges of the
  // day for the lane breakdown.
  with(dayAt(0, 0), dayAt(0, 1), "completed", {{dayAt(0, 0), dayAt(0, 1)}});
  with(dayAt(1, 0), dayAt(1, 1), "upcoming");
  with(dayAt(0, 9), dayAt(0, 10), "completed", {{dayAt(0, 9), dayAt(0, 12)}}, "shared");
  TaskBlock sharedRepeat = with(dayAt(-1, 9), dayAt(-1, 10), "completed", {}, "shared");
  sharedRepeat.recurrenceId = QStringLiteral("r");
  sharedRepeat.historyJson = encodeHistory({{dayAt(0, 9), HistoryEventType::completed, "09:00"}});
  save(sharedRepeat);

  const TaskBlocks all = db().getAllBlocks().value();
  const TaskBlocks own = ClanTimelines::personal(all, lanes());
  const HabitStore::TaskFigures figures = repo().habits().taskFigures().value();
  EXPECT_EQ(figures.totalFocused, TaskInsights::totalFocused(own));
  EXPECT_EQ(figures.consistency, TaskInsights::consistencyRatio(own, now));
  // Completed are the row at the window's edge, finished, unstamped and the midnight task; the one
  // missed task is two days back at 11:00. That makes 4 of 5.
  EXPECT_DOUBLE_EQ(figures.consistency.value(), 4.0 / 5);
  EXPECT_EQ(figures.repeatCompletions, TaskInsights::repeatCompletions(own));
  // The finished task with a streak group is the one repeat: the deleted and the shared row carry
  // a recurrence id but are left out.
  EXPECT_EQ(figures.repeatCompletions, 1);
  // Unlike the other figures, this one looks at shared tasks too. The shared repeat was completed
  // today at 09:00, after the 07:00 event of the finished task and the 06:00 change of the
  // unstamped one.
  EXPECT_EQ(figures.lastCompleted, TaskInsights::lastCompleted(all));
  EXPECT_EQ(figures.lastCompleted->id, sharedRepeat.id);
  EXPECT_EQ(figures.lanes, TaskInsights::trackBreakdown(own, lanes(), now));
}

}  // namespace
}  // namespace nolvex::testing
