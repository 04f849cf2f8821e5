/*
 * Covers the tools for sub-tasks, habit stacks, rewards and the home dashboard, checking each
 * reply against the stored rows. Starting data is made through the repository or written straight
 * to the database, and the tool under test then runs by name. Ids that a tool creates are taken
 * from its reply and passed to the next call, so the steps inside one test build on each other and
 * their order matters.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

class HabitsToolsTest : public testing::ToolFixture {
 protected:
  static QDateTime at(int hour, int minute = 0) {
    return QDateTime(QDate(2025, 6, 11), QTime(hour, minute));
  }
  TaskBlock scheduled(const QString& title, const QDateTime& start, const QDateTime& end) {
    return repository()->tasks().createBlock(start, end, {.title = title}).value();
  }
  // No stats row counts as a balance of 0, so this can be read before anything has been earned or
  // spent.
  qint64 balance() {
    const auto stats = db().getAppStats().value();
    return stats ? stats->rewardPoints : 0;
  }
};

// A task may be a parent or a sub-task, but not both. Being its own parent and being filed while
// it has a child are turned down with the same sentence, so a caller cannot tell the two apart
// from the reply.
TEST_F(HabitsToolsTest, ParentsNestOneLevelOnly) {
  const TaskBlock parent = task("Parent");
  const TaskBlock child = task("Child");
  const char* kRefusal =
      "Could not set that parent — check it exists and that neither task already has the other "
      "role (a parent can't also be a sub-task, and vice versa).";
  const auto self =
      call("set_task_parent", Json{{"id", toUtf8(parent.id)}, {"parentId", toUtf8(parent.id)}});
  EXPECT_TRUE(self.isError);
  EXPECT_EQ(self.text, kRefusal);

  EXPECT_EQ(
      call("set_task_parent", Json{{"id", toUtf8(child.id)}, {"parentId", toUtf8(parent.id)}}).text,
      "Filed \"Child\" under [" + parent.id + "].");
  EXPECT_EQ(reread(child.id).parentId, parent.id);
  // The parent now has a child, so it cannot become one.
  const TaskBlock other = task("Other");
  EXPECT_EQ(
      call("set_task_parent", Json{{"id", toUtf8(parent.id)}, {"parentId", toUtf8(other.id)}}).text,
      kRefusal);

  const int steps = undo().undoCount();
  // Leaving out "parentId" is how a task is taken out of its parent. The stored field goes back to
  // null, not to an empty string, and the change is one undo step.
  EXPECT_EQ(call("set_task_parent", Json{{"id", toUtf8(child.id)}}).text,
            "Removed \"Child\" from its parent.");
  EXPECT_EQ(reread(child.id).parentId, std::nullopt);
  EXPECT_EQ(undo().undoCount(), steps + 1);
}

TEST_F(HabitsToolsTest, ANewSubtaskFollowsTheLastOneInsideTheParent) {
  struct Case {
    QDateTime earlierEnd;
    QDateTime start;
  };
  // The parent runs 09:00–10:00. An earlier sub-task ending at 09:45 is still inside it, so the
  // new one starts there. One ending at 10:00 or 10:30 leaves no room inside, and the new one goes
  // back to the parent's start at 09:00.
  const Case cases[] = {{at(9, 45), at(9, 45)}, {at(10), at(9)}, {at(10, 30), at(9)}};
  // Room for the parent, its earlier sub-task and the new one side by side.
  for (const char* lane : {"Lane 2", "Lane 3"}) ASSERT_TRUE(repository()->lanes().addTrack(lane));
  for (const Case& c : cases) {
    const TaskBlock parent = scheduled("Parent", at(9), at(10));
    const TaskBlock earlier = scheduled("Earlier", at(9), c.earlierEnd);
    ASSERT_TRUE(repository()->pages().setParent(earlier.id, parent.id).value());
    // Taken after the parent and the earlier sub-task are in place, so that the one step expected
    // below belongs to add_subtask alone.
    const int steps = undo().undoCount();
    const auto reply = call("add_subtask", Json{{"id", toUtf8(parent.id)}, {"title", "Next"}});
    const QString id = idIn(reply.text);
    EXPECT_EQ(reply.text, "Added sub-task \"Next\" under \"Parent\"  [" + id + "].");
    const TaskBlock made = reread(id);
    EXPECT_EQ(made.start, c.start) << c.earlierEnd.toString().toStdString();
    // The length is half an hour whatever room is left: from 09:45 it runs to 10:15, past the
    // parent's end at 10:00.
    EXPECT_EQ(made.end, c.start.addSecs(1800));
    EXPECT_EQ(made.parentId, parent.id);
    // Creating the task and filing it under the parent must be one step. Otherwise a single undo
    // would leave a stray task without its parent.
    EXPECT_EQ(undo().undoCount(), steps + 1);
    // Out of the way of the next case.
    for (const QString& gone : {parent.id, earlier.id, id}) repository()->trash().deleteBlock(gone);
  }

  const TaskBlock top = task("Top");
  const TaskBlock nested = task("Nested");
  ASSERT_TRUE(repository()->pages().setParent(nested.id, top.id).value());
  const auto refused = call("add_subtask", Json{{"id", toUtf8(nested.id)}});
  EXPECT_EQ(refused.text,
            "\"Nested\" cannot take sub-tasks — it is itself a sub-task of something else.");
}

TEST_F(HabitsToolsTest, ListsSubtasksWithProgress) {
  const TaskBlock parent = scheduled("Parent", at(9), at(12));
  EXPECT_EQ(call("list_subtasks", Json{{"id", toUtf8(parent.id)}}).text,
            "\"Parent\" has no sub-tasks.");
  // The padded and the blank title show what the list does with them: " Draft " is trimmed, and a
  // title of spaces only becomes "(untitled)".
  const TaskBlock a = scheduled(" Draft ", at(9), at(10));
  const TaskBlock b = scheduled("  ", at(10), at(11));
  const TaskBlock c = scheduled("Send", at(11), at(12));
  // Filed as c, a, b on purpose, so a list that merely followed the order of filing would fail.
  for (const TaskBlock& child : {c, a, b})
    ASSERT_TRUE(repository()->pages().setParent(child.id, parent.id).value());
  ASSERT_TRUE(repository()->completion().complete(a.id));
  EXPECT_EQ(call("list_subtasks", Json{{"id", toUtf8(parent.id)}}).text,
            "1 of 3 done:\nDraft — completed  [" + a.id + "]\n(untitled) — upcoming  [" + b.id +
                "]\nSend — upcoming  [" + c.id + "]");
}

TEST_F(HabitsToolsTest, StacksCountEveryGivenIdAndListTheirMembers) {
  EXPECT_EQ(call("list_habit_stacks").text, "No habit stacks.");
  // An empty list of ids still creates a stack, and the reply uses the plural for 0.
  const auto none = call("create_habit_stack", Json{{"name", "R"}, {"ids", Json::array()}});
  EXPECT_EQ(none.text, "Created the habit stack \"R\" with 0 tasks  [" + idIn(none.text) + "].");

  const TaskBlock walk = scheduled("Walk", at(7), at(8));
  const auto one = call("create_habit_stack",
                        Json{{"name", "Morning"}, {"ids", Json::array({toUtf8(walk.id)})}});
  EXPECT_TRUE(one.text.startsWith("Created the habit stack \"Morning\" with 1 task  ["));
  const QString morning = idIn(one.text);
  EXPECT_EQ(reread(walk.id).streakGroupId, morning);

  // A comma-separated string is refused rather than split into ids.
  const auto text = call("create_habit_stack", Json{{"name", "R"}, {"ids", "a,b"}});
  EXPECT_TRUE(text.isError);
  EXPECT_EQ(text.text, "\"ids\" must be an array of task ids");

  const TaskBlock read = task("Read");
  const TaskBlock stretch = task("Stretch");
  const auto two = call(
      "create_habit_stack",
      Json{{"name", "Evening"}, {"ids", Json::array({toUtf8(read.id), toUtf8(stretch.id), 42})}});
  // The reply counts the entries it was given, three with the stray number 42, while the list
  // below counts the tasks that really joined, two.
  EXPECT_TRUE(two.text.contains("with 3 tasks  ["));
  const QString evening = idIn(two.text);

  // Only one line is looked up, because the stacks "R" and "Morning" made earlier are listed too
  // and their order is left open.
  const QStringList lines = call("list_habit_stacks").text.split('\n');
  EXPECT_TRUE(lines.contains("Evening — 2 tasks, 0 days streak  [" + evening + "]"))
      << lines.join('\n').toStdString();
  // One newline means two lines, one for each member.
  EXPECT_EQ(call("get_habit_stack_tasks", Json{{"stackId", toUtf8(evening)}}).text.count('\n'), 1);

  EXPECT_EQ(call("remove_from_habit_stack", Json{{"id", toUtf8(read.id)}}).text,
            "Removed \"Read\" from its habit stack.");
  EXPECT_EQ(
      call("add_to_habit_stack", Json{{"stackId", toUtf8(morning)}, {"id", toUtf8(read.id)}}).text,
      "Added \"Read\" to the habit stack.");
  EXPECT_EQ(call("delete_habit_stack", Json{{"stackId", toUtf8(morning)}}).text,
            "Deleted the habit stack.");
  // Deleting a stack must also clear the link in its tasks, or they would keep pointing at a stack
  // that no longer exists.
  EXPECT_EQ(reread(walk.id).streakGroupId, std::nullopt);
  EXPECT_EQ(call("get_habit_stack_tasks", Json{{"stackId", toUtf8(morning)}}).text,
            "No tasks in that habit stack.");
}

TEST_F(HabitsToolsTest, AStackOfOneFinishedTaskShowsADayStreak) {
  // Placed in the hour before the fixture's clock, since a streak is measured against now.
  // Finished there, it gives a streak of 1, worded "1 day" where 0 reads "0 days".
  const TaskBlock walk =
      scheduled("Walk", clock().now().addSecs(-3600), clock().now().addSecs(-1800));
  ASSERT_TRUE(repository()->completion().complete(walk.id));
  const auto made =
      call("create_habit_stack", Json{{"name", "Walks"}, {"ids", Json::array({toUtf8(walk.id)})}});
  EXPECT_EQ(call("list_habit_stacks").text,
            "Walks — 1 task, 1 day streak  [" + idIn(made.text) + "]");
}

TEST_F(HabitsToolsTest, RewardsSpendTheBalanceOnlyWhenItCovers) {
  EXPECT_EQ(call("list_rewards").text, "Balance: 0 points.\nNo rewards set up.");

  struct Case {
    Json cost;
    const char* answer;
    bool refused;
  };
  // A whole value is accepted in whichever form it comes, as 2.0 or as the text "7", while 2.5 is
  // refused as not whole and 0 and -5 as not positive. The accepted costs 2, 7 and 1, in this
  // order, are the rewards used below.
  const Case cases[] = {
      {0, "\"cost\" must be a positive number of points.", true},
      {-5, "\"cost\" must be a positive number of points.", true},
      {2.5, "\"cost\" must be a whole number", true},
      {2.0, "Added the reward \"Tea\" (2 points).", false},
      {"7", "Added the reward \"Tea\" (7 points).", false},
      {1, "Added the reward \"Tea\" (1 points).", false},
  };
  for (const Case& c : cases) {
    const auto reply = call("add_reward", Json{{"name", "Tea"}, {"cost", c.cost}});
    EXPECT_EQ(reply.isError, c.refused) << c.cost.dump();
    EXPECT_EQ(reply.text, c.answer) << c.cost.dump();
  }

  // The points are written straight to the single stats row, so the test needs no finished tasks
  // to earn them. One point covers the reward costing 1 but not the one costing 2.
  AppStatsCompanion points = AppStatsCompanion::insert(QStringLiteral("singleton"));
  points.rewardPoints = qint64{1};
  ASSERT_TRUE(db().upsertAppStats(points));
  const QStringList lines = call("list_rewards").text.split('\n');
  // The balance line and three rewards. The refused costs must not have stored anything, and the
  // indexes used next rely on this size.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "Balance: 1 point.");
  EXPECT_TRUE(lines[1].startsWith("Tea — 2 points  ["));
  EXPECT_TRUE(lines[3].startsWith("Tea — 1 point  ["));

  const QString costsTwo = idIn(lines[1]);
  const QString costsOne = idIn(lines[3]);
  const auto short1 = call("redeem_reward", Json{{"id", toUtf8(costsTwo)}});
  EXPECT_TRUE(short1.isError);
  EXPECT_EQ(short1.text,
            "Could not redeem that reward — either it does not exist or there are not enough "
            "points saved up.");
  // A refused purchase must leave the balance as it was, not take it below zero.
  EXPECT_EQ(balance(), 1);
  EXPECT_EQ(call("redeem_reward", Json{{"id", toUtf8(costsOne)}}).text, "Redeemed the reward.");
  EXPECT_EQ(balance(), 0);
  EXPECT_TRUE(call("redeem_reward", Json{{"id", "nothing"}}).isError);

  EXPECT_EQ(call("remove_reward", Json{{"id", toUtf8(costsTwo)}}).text, "Removed the reward.");
  // Two newlines are the balance line and two rewards. Only the removed one is gone, so the
  // redeemed reward stays on the list and can be bought again.
  EXPECT_EQ(call("list_rewards").text.count('\n'), 2);
}

TEST_F(HabitsToolsTest, ResettingTheDashboardTwiceStoresTheSameLayout) {
  EXPECT_EQ(call("reset_hero_layout").text, "Reset the home dashboard to its default layout.");
  const auto first = db().getAppStats().value().value().heroLayoutJson;
  // The first reset has to store a layout, not clear the field. Without this check two empty
  // values would compare equal below.
  ASSERT_TRUE(first.has_value());
  call("reset_hero_layout");
  EXPECT_EQ(db().getAppStats().value().value().heroLayoutJson, first);
}

}  // namespace
}  // namespace nolvex
