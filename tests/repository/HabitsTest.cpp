/*
 * Checks how runs of completed tasks become habits, streaks and weekly progress. The first tests
 * call the pure rules on rows held in memory, with a fixed now of 10:00 today, so that an instance
 * at 09:00 today is already over. The StreakOperations tests write rows to the database and ask
 * the habit store, which adds what the pure rules do not cover: the grace switch, stacks, weekly
 * targets and undo steps.
 */
#include <gtest/gtest.h>

#include "DayTasks.h"
#include "core/Ids.h"
#include "data/AppStatsQueries.h"
#include "data/TaskQueries.h"
#include "models/habits/Habits.h"
#include "models/habits/Streaks.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

// A row that is never written: enough for the habit and streak rules.
TaskBlock instance(int daysFromToday, const QString& state, const QString& title = "Stretch",
                   const std::optional<QString>& series = std::nullopt) {
  TaskBlock row;
  row.id = newId();
  row.title = title;
  row.start = dayAt(daysFromToday, 9);
  row.end = row.start.addSecs(1800);
  row.state = state;
  row.recurrenceId = series;
  // The spaces and the capital are deliberate input: the row must count as a habit only after its
  // tag is normalized.
  row.tagsJson = R"([" Habit "])";
  return row;
}

// States of consecutive past days ending yesterday, oldest first.
std::vector<TaskBlock> run(const QStringList& states) {
  std::vector<TaskBlock> rows;
  for (int i = 0; i < states.size(); ++i) {
    // The offset runs from minus the size up to -1: three states land on -3, -2 and -1.
    rows.push_back(instance(i - static_cast<int>(states.size()), states[i]));
  }
  return rows;
}

TEST(HabitDerivation, GroupsByTrimmedTitleOrSeries) {
  const QDateTime now = dayAt(0, 10);
  std::vector<TaskBlock> tasks = {
      instance(-1, "completed", "Stretch"), instance(-2, "completed", "stretch "),
      instance(-1, "completed", "   "), instance(-1, "completed", "Read", QString("s1")),
      instance(-3, "missed", "Read", QString("s2"))};
  TaskBlock untagged = instance(-1, "completed", "Walk");
  untagged.tagsJson = "[]";
  tasks.push_back(untagged);
  const QList<Habit> habits = Habits::from(tasks, now);
  // Five tagged rows give three habits. The two spellings of Stretch join, the blank title gives
  // none, and the two Read rows stay apart because their series differ. The untagged Walk is left
  // out.
  ASSERT_EQ(habits.size(), 3);
  EXPECT_EQ(habits[0].title, "Stretch");
  EXPECT_EQ(habits[0].streak, 2);
  EXPECT_EQ(habits[0].days.size(), 70);
  EXPECT_EQ(habits[0].time, dayAt(-1, 9));
  EXPECT_EQ(habits[1].title, "Read");
  EXPECT_EQ(habits[1].streak, 1);
  // The series that was only missed is still listed, with no streak and no best run.
  EXPECT_EQ(habits[2].streak, 0);
  EXPECT_EQ(habits[2].best, 0);
}

TEST(HabitDerivation, TodayUnfinishedShowsMissedUntilDone) {
  std::vector<TaskBlock> tasks = {instance(-3, "completed"), instance(-2, "completed"),
                                  instance(0, "upcoming")};
  Habit habit = Habits::from(tasks, dayAt(0, 10))[0];
  // The last entry is today. Its instance ended at 09:30 and now is 10:00, so it shows as missed
  // although its state is still upcoming.
  EXPECT_EQ(habit.days.back(), HabitDay::missed);
  EXPECT_EQ(habit.streak, 0);
  EXPECT_EQ(habit.best, 2);
  EXPECT_EQ(Habits::spoken(habit), "best run 2");
  tasks[2].state = "completed";
  habit = Habits::from(tasks, dayAt(0, 10))[0];
  // Yesterday had no instance, and such a day does not break the run: days -3, -2 and 0 make 3.
  EXPECT_EQ(habit.streak, 3);
  EXPECT_EQ(Habits::spoken(habit), "3 days running");
  tasks.pop_back();
  habit = Habits::from(tasks, dayAt(0, 10))[0];
  EXPECT_EQ(habit.streak, 2);
  // With 70 days and today at index 69, index 68 is yesterday.
  EXPECT_EQ(habit.days[68], HabitDay::notAsked);
}

TEST(HabitDerivation, SpokenPhrases) {
  Habit habit;
  habit.days = QList<HabitDay>(70, HabitDay::notAsked);
  EXPECT_EQ(Habits::spoken(habit), "not started yet");
  habit.days[3] = HabitDay::done;
  habit.best = 1;
  // A best run of 1 is not spoken as a run, while a best of 4 below is.
  EXPECT_EQ(Habits::spoken(habit), "ready when you are");
  habit.streak = 1;
  // The day list still has today as not asked, so this phrase comes from the streak of 1 alone.
  EXPECT_EQ(Habits::spoken(habit), "done today");
  habit.streak = 0;
  habit.best = 4;
  EXPECT_EQ(Habits::spoken(habit), "best run 4");
}

TEST(StreakRules, PlainRunEndsAtTheFirstMiss) {
  std::vector<TaskBlock> rows =
      run({"missed", "completed", "completed", "completed", "completed", "completed"});
  rows.push_back(instance(0, "upcoming"));
  rows.push_back(instance(1, "upcoming"));
  // Today's unfinished instance neither counts nor breaks the run here, unlike in the habit's own
  // streak above. The five completions count back to the miss.
  EXPECT_EQ(Streaks::fromInstances(rows, dayAt(0, 10)), 5);
  // Index 6 is today's row, after the six past ones. A cancelled instance ends the run at once,
  // leaving 0.
  rows[6].state = "cancelled";
  EXPECT_EQ(Streaks::fromInstances(rows, dayAt(0, 10)), 0);
}

TEST(StreakRules, GraceForgivesOneMissPerSevenCompletions) {
  const auto completions = [](int n) { return QStringList(n, "completed"); };
  // A forgiven miss keeps the run going but adds nothing to it: 7 and 2 completions around it give
  // 9. With only 6 before the miss the run restarts and gives 2. Fourteen completions cover two
  // misses in a row.
  const QList<std::pair<QStringList, int>> table = {
      {completions(7) + QStringList{"missed"} + completions(2), 9},
      {completions(6) + QStringList{"missed"} + completions(2), 2},
      {completions(14) + QStringList{"missed", "missed"}, 14},
      {{}, 0},
  };
  for (const auto& [states, streak] : table) {
    EXPECT_EQ(Streaks::withGrace(run(states), dayAt(0, 10)), streak)
        << states.join(',').toStdString();
  }
}

class StreakOperations : public RepositoryFixture {
 protected:
  // Writes the instances of a series with the given states on consecutive past days.
  QString series(const QStringList& states, const QString& title = "Run") {
    const QString id = newId();
    for (TaskBlock row : run(states)) {
      // Only the times and the state are taken from the unwritten row. The habit tag is not
      // copied, so these streaks rest on the series id alone.
      TaskBlock written = task("default", row.start, row.end);
      written.title = title;
      written.state = row.state;
      written.recurrenceId = id;
      EXPECT_TRUE(db().upsertBlock(written.toCompanion()));
    }
    return id;
  }
  void grace(bool on) {
    AppStatsCompanion row = AppStatsCompanion::insert("singleton");
    row.streakGraceEnabled = on;
    ASSERT_TRUE(db().upsertAppStats(row));
  }
};

// The same rows give 1 without grace, the completion after the miss, and 8 with it, 7 before plus
// 1 after. Nothing is rewritten in between, so a streak kept from an earlier call would show up
// here.
TEST_F(StreakOperations, GraceSwitchIsReadAtEveryComputation) {
  const QString id = series(QStringList(7, "completed") + QStringList{"missed", "completed"});
  EXPECT_EQ(*repo().habits().computeStreak(id), 1);
  grace(true);
  EXPECT_EQ(*repo().habits().computeStreak(id), 8);
  grace(false);
  EXPECT_EQ(*repo().habits().combinedTaskStreak(), 1);
}

TEST_F(StreakOperations, BestStreakPrefersSeriesOnTies) {
  EXPECT_FALSE(repo().habits().bestStreak().value());
  series({"completed", "completed", "completed", "completed"}, "Series");
  auto stack = repo().habits().createStack("Morning", {});
  ASSERT_TRUE(stack);
  // Four completions on the same days as the series, so both runs are 4 long and only the tie rule
  // decides.
  for (int i = 4; i >= 1; --i) {
    TaskBlock row = task("default", dayAt(-i, 15), dayAt(-i, 16));
    row.title = "Stack";
    row.state = "completed";
    ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
    ASSERT_TRUE(repo().habits().addToStack(stack->id, row.id));
  }
  const auto best = repo().habits().bestStreak()->value();
  EXPECT_EQ(best.streak, 4);
  EXPECT_EQ(best.title, "Series");
  // The combined streak adds the series and the stack, 4 + 4, where the best streak takes just one
  // of them.
  EXPECT_EQ(*repo().habits().combinedTaskStreak(), 8);
  EXPECT_EQ(*repo().habits().repeatCompletionCount(), 8);
  const auto summaries = *repo().habits().stackSummaries();
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_EQ(summaries[0].members, 4);
  EXPECT_EQ(summaries[0].streak, 4);
  EXPECT_EQ(summaries[0].stack.name, "Morning");
}

TEST_F(StreakOperations, StacksJoinLeaveAndDelete) {
  const TaskBlock a = task("default", dayAt(0, 8), dayAt(0, 9));
  const TaskBlock b = task("default", dayAt(0, 6), dayAt(0, 7));
  auto stack = repo().habits().createStack("Evening", {a.id, b.id, "missing"});
  ASSERT_TRUE(stack);
  EXPECT_EQ(undo().undoCount(), 2);
  EXPECT_EQ(undo().state().undoLabel, "Add to stack");
  const auto members = *repo().habits().blocksInStack(stack->id);
  // The unknown id is passed over, and the two real tasks join.
  ASSERT_EQ(members.size(), 2u);
  // Members come by start time, not in the order given: b starts at 06:00, a at 08:00.
  EXPECT_EQ(members[0].id, b.id);

  ASSERT_TRUE(repo().habits().removeFromStack(b.id));
  EXPECT_EQ(undo().state().undoLabel, "Remove from stack");
  EXPECT_FALSE(stored(b.id).streakGroupId);

  ASSERT_TRUE(repo().habits().deleteStack(stack->id));
  EXPECT_FALSE(stored(a.id).streakGroupId);
  EXPECT_TRUE(db().getAllStacks()->empty());
  // The deletion is no step: undo reverts the removal made before it.
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(stored(b.id).streakGroupId, stack->id);
}

TEST_F(StreakOperations, WeeklyTargetProgressAndStreak) {
  const QDateTime monday(QDate(2025, 6, 9), QTime(8, 0));
  const TaskBlock first = task("default", monday, monday.addSecs(600));
  // A task outside any series has no weekly progress at all, and its weekly streak is 0.
  EXPECT_FALSE(repo().habits().weeklyProgress(first.id).value());
  EXPECT_EQ(*repo().habits().weeklyStreak(first.id), 0);
  ASSERT_TRUE(repo().habits().setRepeatEvery(first.id, 1));
  const QString seriesId = *stored(first.id).recurrenceId;
  // Mark completions: 1 this week, 3 the week before, 2 the week before that.
  auto complete = [&](const QDate& day) {
    TaskBlock row = task("default", QDateTime(day, QTime(6, 0)), QDateTime(day, QTime(6, 30)));
    row.state = "completed";
    row.recurrenceId = seriesId;
    ASSERT_TRUE(db().upsertBlock(row.toCompanion()));
  };
  for (const QDate& day : {QDate(2025, 6, 2), QDate(2025, 6, 3), QDate(2025, 6, 4),
                           QDate(2025, 5, 26), QDate(2025, 5, 27)}) {
    complete(day);
  }
  ASSERT_TRUE(repo().completion().complete(first.id));
  ASSERT_TRUE(repo().habits().setWeeklyTarget(first.id, 3));
  const TaskBlocks members = db().getRecurrenceInstances(seriesId).valueOr({});
  ASSERT_FALSE(members.empty());
  // The target is set through one task but must reach each instance of the series.
  for (const TaskBlock& member : members) {
    EXPECT_EQ(member.weeklyTarget, 3);
  }
  // This week has 1 of 3, which does not break the streak while the week is still open. The week
  // of 2 June has 3 and counts; the week of 26 May has 2 and ends it.
  EXPECT_EQ(*repo().habits().weeklyStreak(first.id), 1);
  const auto progress = repo().habits().weeklyProgress(first.id)->value();
  EXPECT_EQ(progress.done, 1);
  EXPECT_EQ(progress.target, 3);
  // Given a moment, progress is counted for the week around it: 2, 3 and 4 June make 3.
  EXPECT_EQ(repo()
                .habits()
                .weeklyProgress(first.id, QDateTime(QDate(2025, 6, 4), QTime(12, 0)))
                ->value()
                .done,
            3);

  complete(QDate(2025, 6, 10));
  complete(QDate(2025, 6, 11));
  // Two more completions bring this week to 3, so it now counts along with the week before.
  EXPECT_EQ(*repo().habits().weeklyStreak(first.id), 2);

  // A target of 0 clears the stored value, and progress is absent again rather than 0 of 0.
  ASSERT_TRUE(repo().habits().setWeeklyTarget(first.id, 0));
  EXPECT_FALSE(stored(first.id).weeklyTarget);
  EXPECT_FALSE(repo().habits().weeklyProgress(first.id).value());
}

}  // namespace
}  // namespace nolvex::testing
