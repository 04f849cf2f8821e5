#include <gtest/gtest.h>

#include "DayTasks.h"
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
  EXPECT_EQ(figures.totalFocused, std::chrono::hours(3));
  EXPECT_EQ(figures.consistency, habits.consistencyRatio().value());
  EXPECT_DOUBLE_EQ(figures.consistency.value(), 2.0 / 3);
  EXPECT_EQ(figures.repeatCompletions, habits.repeatCompletionCount().value());
  EXPECT_EQ(figures.repeatCompletions, 2);
  EXPECT_EQ(figures.lastCompleted, habits.lastCompleted().value());
  EXPECT_EQ(figures.lanes, habits.trackBreakdown().value());
  ASSERT_EQ(figures.lanes.size(), 1u);
  EXPECT_EQ(figures.lanes.front(), (LaneBreakdown{1, "Lane 1", 2}));
}

}  // namespace
}  // namespace nolvex::testing
