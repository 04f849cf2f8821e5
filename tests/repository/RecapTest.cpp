/*
 * Builds recaps for a day, a week or a month and checks the figures against tasks placed on days
 * relative to today. The fixture writes the tasks, buildRecap reads them all back, and each test
 * looks at one group of results: day cells, highlights, the top title, totals or the streak. Some
 * figures are limited to the period and others span the whole planner, so several tests put a task
 * outside the period to tell the two apart.
 */
#include <gtest/gtest.h>

#include "DayTasks.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/HabitStore.h"

namespace nolvex::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

class Recaps : public DayTasksFixture {
 protected:
  // A half-hour task at the hour of a day around today.
  TaskBlock planned(int day, int hour, const QString& state, const QString& title = "Task",
                    const QList<CompletedSegment>& segments = {}) {
    return with(dayAt(day, hour), dayAt(day, hour, 30), state, segments, "default", title);
  }
  // Without ids the recap picks its own highlights. A failed build is reported and replaced by an
  // empty recap, so the caller's checks can still run.
  Recap recap(RecapPeriod period, const std::optional<QStringList>& ids = std::nullopt) {
    auto built = repo().habits().buildRecap(period, ids);
    EXPECT_TRUE(built) << built.error().toStdString();
    return built ? *built : Recap{};
  }
};

TEST_F(Recaps, EmptyPlannerAndTheDayPeriod) {
  const Recap day = recap(RecapPeriod::day);
  EXPECT_EQ(day.from, dayAt(0, 0));
  EXPECT_EQ(day.to, dayAt(0, 0));
  ASSERT_EQ(day.cells.size(), 1u);
  // A day without tasks has no value at all, which is different from 0.0, a day whose tasks are
  // all unfinished.
  EXPECT_FALSE(day.cells[0].value);
  EXPECT_EQ(day.inRange, 0);
  EXPECT_FALSE(day.ratio);
  EXPECT_EQ(day.days, 0);
  EXPECT_EQ(day.bestStreak, 0);
  EXPECT_FALSE(day.topRepeat);
  EXPECT_EQ(recap(RecapPeriod::month).cells.size(), 30u);
}

TEST_F(Recaps, WeekCellsFollowTheBusiestDay) {
  planned(-6, 9, "completed");
  planned(-6, 11, "completed");
  planned(-5, 9, "completed");
  planned(-5, 11, "upcoming");
  planned(-4, 9, "upcoming");
  // The week runs from day -6 to today, so this task lies just outside. It is missing from
  // finished, 3, but counted in allFinished, 4, and it stretches days to 8, from -7 to today
  // inclusive.
  planned(-7, 9, "completed");
  const Recap week = recap(RecapPeriod::week);
  EXPECT_EQ(week.from, dayAt(-6, 0));
  EXPECT_EQ(week.inRange, 5);
  EXPECT_EQ(week.finished, 3);
  EXPECT_EQ(week.allFinished, 4);
  // Day -6 has two finished tasks and gets 1.0, day -5 has one and gets 0.5, and day -4 has a task
  // but none finished and gets 0.0.
  const std::vector<RecapCell> expected = {{1.0}, {0.5}, {0.0}, {}, {}, {}, {}};
  EXPECT_EQ(week.cells, expected);
  // The two upcoming tasks do not lower the ratio, as they have not been missed.
  EXPECT_EQ(week.ratio, 1.0);
  EXPECT_EQ(week.days, 8);
}

TEST_F(Recaps, HighlightsChosenOrByWorkedTime) {
  // Completed but without worked time, so it is not picked by default, yet it can be chosen by id.
  const TaskBlock idle = planned(-1, 8, "completed");
  const TaskBlock longer = planned(-1, 9, "completed", "A", {{dayAt(-1, 9), dayAt(-1, 10)}});
  const TaskBlock shorter = planned(-1, 11, "completed", "B", {{dayAt(-1, 11), dayAt(-1, 11, 20)}});
  const TaskBlock open = planned(-1, 13, "upcoming");
  Recap week = recap(RecapPeriod::week);
  ASSERT_EQ(week.highlights.size(), 2u);
  EXPECT_EQ(week.highlights[0].id, longer.id);
  EXPECT_EQ(week.highlights[1].id, shorter.id);

  // The chosen order is kept and repeats are allowed. The open task is dropped, which leaves idle,
  // shorter, idle, longer, shorter, and the list is cut after four.
  week = recap(RecapPeriod::week,
               QStringList{open.id, idle.id, shorter.id, idle.id, longer.id, shorter.id});
  ASSERT_EQ(week.highlights.size(), 4u);
  EXPECT_EQ(week.highlights[0].id, idle.id);
  EXPECT_EQ(week.highlights[1].id, shorter.id);
  EXPECT_EQ(week.highlights[2].id, idle.id);
  EXPECT_EQ(week.highlights[3].id, longer.id);
}

TEST_F(Recaps, TopTitleCountsOnlyTimeInsideThePeriod) {
  // Only 30 of these minutes fall in the week. With the 30 of "  read ", matched despite case and
  // spaces, the title reaches an hour and beats the 50 minutes of "Write".
  planned(-2, 9, "completed", "Read",
          {{dayAt(-2, 9), dayAt(-2, 9, 30)}, {dayAt(-20, 9), dayAt(-20, 12)}});
  planned(-1, 9, "completed", "  read ", {{dayAt(-1, 9), dayAt(-1, 9, 30)}});
  planned(-1, 10, "completed", "Write", {{dayAt(-1, 10), dayAt(-1, 10, 50)}});
  const Recap week = recap(RecapPeriod::week);
  ASSERT_TRUE(week.topRepeat);
  EXPECT_EQ(week.topRepeat->display, "Read");
  EXPECT_EQ(week.topRepeat->focused, hours(1));
  // The total is not limited to the week: 0:30 + 3:00 + 0:30 + 0:50 makes 4:50, including the
  // three hours from day -20.
  EXPECT_EQ(week.focused, hours(4) + minutes(50));
}

TEST_F(Recaps, SealedTasksAndFocusSessionsStayOut) {
  TaskBlock sealed = planned(-1, 9, "completed", "Secret", {{dayAt(-1, 9), dayAt(-1, 10)}});
  // The seal is what keeps this task out: it is completed and has an hour of work, yet neither
  // that hour nor the task may show up in the recap.
  sealed.sealCodeHash = "hash";
  sealed.sealDelayMinutes = 0;
  sealed.historyJson = encodeHistory({{dayAt(-1, 10), HistoryEventType::completed, "10:00"}});
  ASSERT_TRUE(db().upsertBlock(sealed.toCompanion()));
  planned(-15, 9, "missed", "Focus session");
  planned(-10, 9, "completed");
  planned(-3, 9, "missed");
  const Recap month = recap(RecapPeriod::month);
  EXPECT_EQ(month.inRange, 3);
  EXPECT_EQ(month.allFinished, 1);
  EXPECT_EQ(month.focused, hours(0));
  // One completed task against one missed task gives 0.5; counting the missed focus session would
  // make it a third. Days is 11, from day -10 to today, so the session on day -15 does not count
  // as the first day either.
  EXPECT_EQ(month.ratio, 0.5);
  EXPECT_EQ(month.days, 11);
  for (const TaskBlock& task : month.finishedTasks) EXPECT_NE(task.id, sealed.id);
}

TEST_F(Recaps, BestStreakComesFromTheStreaks) {
  auto stack = repo().habits().createStack("Routine", {});
  // Three days in a row up to yesterday. Nothing is planned today, and the streak still stands at
  // 3 although the recap covers today alone.
  for (int day = -3; day <= -1; ++day) {
    ASSERT_TRUE(repo().habits().addToStack(stack->id, planned(day, 7, "completed").id));
  }
  EXPECT_EQ(recap(RecapPeriod::day).bestStreak, 3);
}

}  // namespace
}  // namespace nolvex::testing
