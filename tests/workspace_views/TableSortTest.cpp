/*
 * Tests how table rows are ordered and what a sealed task reveals. Small helpers build tasks whose
 * titles record what they stand for, sort a copy and read the titles back, so an expected order is
 * simply a list of names. The comparator is first checked as an ordering in its own right, because
 * std::sort has undefined behaviour without a consistent one. Row building comes last: it hides
 * sealed content before sorting, so the order cannot give it away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WorkspaceFixture.h"
#include "models/task/TaskTableComparator.h"
#include "widgets/table/TableRows.h"

namespace nolvex {
namespace {

using testing::taskValue;

// A local time in June 2025; the hour separates tasks that share a day.
QDateTime day(int d, int hour = 9) {
  return QDateTime(QDate(2025, 6, d), QTime(hour, 0));
}

// With no value the task has no "hours" field, which differs from a field holding an empty text.
// The value is pasted into the JSON as it stands, so it must not contain quotes or backslashes.
TaskBlock withField(const QString& title, const std::optional<QString>& hours) {
  TaskBlock task = taskValue(title, day(10));
  if (hours) {
    task.propertiesJson = QStringLiteral(R"([{"name":"hours","value":"%1"}])").arg(*hours);
  }
  return task;
}

QStringList titles(const std::vector<TaskBlock>& tasks) {
  QStringList all;
  for (const TaskBlock& task : tasks) all.append(task.title);
  return all;
}

// The list is taken by value, so the caller's order stays as it was for the next sort.
std::vector<TaskBlock> sorted(std::vector<TaskBlock> tasks, const QString& key, bool ascending) {
  sortForTable(tasks, key, ascending);
  return tasks;
}

// Mixed numbers and words once made a cycle (1a < 9 < 10 < 1a), which std::sort may not be given.
TEST(TableSort, FieldColumnsOrderNumbersBeforeTextsAsATotalOrder) {
  std::vector<TaskBlock> tasks;
  for (const char* value : {"10", "9", "1a", "x", "", "2.5", "abc", "-1", " 7 "}) {
    // The title repeats the raw value, spaces included, so " 7 " can be recognised in the sorted
    // result.
    tasks.push_back(withField(QString::fromUtf8(value), QString::fromUtf8(value)));
  }
  tasks.push_back(withField("missing", std::nullopt));

  // Ten tasks give 1000 triples in each direction. The checks are that a task equals itself, that
  // swapping two tasks flips the sign, and that smaller-than carries across a third task.
  for (bool ascending : {true, false}) {
    const auto compare = taskTableComparator("prop:hours", ascending);
    for (const TaskBlock& a : tasks) {
      EXPECT_EQ(compare(a, a), 0);
      for (const TaskBlock& b : tasks) {
        EXPECT_EQ(compare(a, b) < 0, compare(b, a) > 0) << a.title.toStdString();
        for (const TaskBlock& c : tasks) {
          if (compare(a, b) < 0 && compare(b, c) < 0) {
            EXPECT_LT(compare(a, c), 0) << a.title.toStdString() << " " << b.title.toStdString()
                                        << " " << c.title.toStdString();
          }
        }
      }
    }
  }
  // Numbers sort by value, so 9 comes before 10, and "1a" counts as text. The empty and the
  // missing value fall between numbers and texts; they keep their relative order when the
  // direction is reversed.
  EXPECT_EQ(titles(sorted(tasks, "prop:hours", true)),
            (QStringList{"-1", "2.5", " 7 ", "9", "10", "", "missing", "1a", "abc", "x"}));
  EXPECT_EQ(titles(sorted(tasks, "prop:hours", false)),
            (QStringList{"x", "abc", "1a", "", "missing", "10", "9", " 7 ", "2.5", "-1"}));
}

TEST(TableSort, UndatedTasksStayLastInBothDirections) {
  TaskBlock early = taskValue("early", day(1));
  early.dueAt = day(20);
  TaskBlock none = taskValue("none", day(2));
  TaskBlock late = taskValue("late", day(3));
  late.dueAt = day(25);
  TaskBlock alsoNone = taskValue("also none", day(4));
  // The undated tasks are mixed in with the dated ones, so they must be moved to the end.
  // Reversing the direction swaps "early" and "late" but leaves the undated pair in place.
  const std::vector<TaskBlock> tasks{none, late, alsoNone, early};
  EXPECT_EQ(titles(sorted(tasks, "due", true)),
            (QStringList{"early", "late", "none", "also none"}));
  EXPECT_EQ(titles(sorted(tasks, "due", false)),
            (QStringList{"late", "early", "none", "also none"}));
}

TEST(TableSort, FixedColumnsFollowTheirOwnOrders) {
  std::vector<TaskBlock> tasks;
  const std::vector<std::pair<const char*, const char*>> states{
      {"cancelled", "high"}, {"missed", "none"},     {"completed", "anyhow"},
      {"partial", "low"},    {"upcoming", "medium"}, {"active", "low"}};
  int hour = 8;
  // Each task starts an hour after the one before, so the input is already in start order and ties
  // can be judged by it.
  for (const auto& [state, priority] : states) {
    TaskBlock task = taskValue(QString::fromUtf8(state), day(10, hour++));
    task.state = QString::fromUtf8(state);
    task.priority = QString::fromUtf8(priority);
    tasks.push_back(task);
  }
  // States have an order of their own, from active to cancelled, which is not alphabetical.
  EXPECT_EQ(titles(sorted(tasks, "state", true)),
            (QStringList{"active", "upcoming", "partial", "completed", "missed", "cancelled"}));
  EXPECT_EQ(titles(sorted(tasks, "state", false)),
            (QStringList{"cancelled", "missed", "completed", "partial", "upcoming", "active"}));
  // Equal priorities keep the order they came in (by start).
  EXPECT_EQ(titles(sorted(tasks, "priority", true)),
            (QStringList{"missed", "partial", "active", "upcoming", "cancelled", "completed"}));

  TaskBlock upper = taskValue("Banana", day(1));
  TaskBlock lower = taskValue("apple", day(2));
  TaskBlock tray = taskValue("tray", day(1, 6));
  tray.unscheduled = true;  // still sorts by the start it keeps
  // Letter case is ignored; by character code "Banana" would come before "apple".
  EXPECT_EQ(titles(sorted({upper, lower}, "title", true)), (QStringList{"apple", "Banana"}));
  EXPECT_EQ(titles(sorted({lower, upper, tray}, "start", true)),
            (QStringList{"tray", "Banana", "apple"}));
  // An unknown key falls back to the start time, giving the same result as the sort above rather
  // than the input order.
  EXPECT_EQ(titles(sorted({lower, upper, tray}, "nonsense", true)),
            (QStringList{"tray", "Banana", "apple"}));
}

// Three cases side by side: an open task, one sealed at once on completion, and one whose seal is
// still to come.
TEST(TableRows, SealedTasksKeepTheirPlaceButNotTheirContent) {
  const QDateTime now = day(10, 12);
  TaskBlock sealed = taskValue("Diary entry", day(10, 8));
  sealed.state = "completed";
  sealed.historyJson =
      R"([{"timestamp":"2025-06-10T09:00:00.000","type":"completed","detail":""}])";
  sealed.sealCodeHash = "digest";
  // With no delay the seal takes effect at the 09:00 completion in the history, three hours before
  // `now`.
  sealed.sealDelayMinutes = 0;
  sealed.icon = "🔒";
  sealed.tagsJson = R"(["private"])";
  sealed.propertiesJson = R"([{"name":"mood","value":"zzz"}])";
  TaskBlock open = taskValue("Alpha", day(10, 9));
  TaskBlock waiting = sealed;  // sealed an hour after completion: not yet
  waiting.id = "waiting";
  waiting.title = "Waiting";
  // Ten hours after the 09:00 completion is 19:00, later than the noon `now`, so this copy keeps
  // its content.
  waiting.sealDelayMinutes = 600;

  const auto rows = tableRows({open, sealed, waiting}, TableSort{"title", true}, now, {});
  ASSERT_EQ(rows.size(), 3u);
  // Sorted by its real title, "Diary entry" would stand between "Alpha" and "Waiting"; the emptied
  // title puts it first.
  EXPECT_EQ(rows[0].id, sealed.id);  // its title is not what it sorts by
  EXPECT_TRUE(rows[0].title.isEmpty());
  EXPECT_FALSE(rows[0].icon);
  EXPECT_EQ(rows[0].tagsJson, "[]");
  EXPECT_EQ(rows[0].propertiesJson, "[]");
  // The blanked row keeps enough of its seal to be recognised as hidden, so it can still be told
  // apart from a task that merely has no title.
  EXPECT_TRUE(hiddenBySeal(rows[0], now, {}));
  EXPECT_EQ(rows[1].title, "Alpha");
  EXPECT_EQ(rows[2].title, "Waiting");

  // The last argument names the tasks that have been opened. With its id there, the same task
  // comes through with its content intact at the same moment.
  const auto opened = tableRows({sealed}, TableSort{"start", true}, now, {sealed.id});
  EXPECT_EQ(opened[0].title, "Diary entry");
  EXPECT_FALSE(hiddenBySeal(opened[0], now, {sealed.id}));
}

}  // namespace
}  // namespace nolvex
