/*
 * Checks how buildBoardColumns sorts a flat list of tasks into titled columns by day, priority,
 * state, tag or a field of the user's. Small builders make tasks around one fixed day, and the
 * resulting columns are flattened to one line of text each, so a whole board, order included, is
 * compared as a list of strings. Today is passed in rather than read from the clock, and each test
 * pins the time zone before it makes its tasks, so the results don't depend on when or where they
 * run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "WorkspaceFixture.h"
#include "models/board/BoardColumns.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"
#include "support/ScopedTimeZone.h"

namespace nolvex {
namespace {

using testing::taskValue;

// A Wednesday, which is why the expected subtitles say Mon for Mar 3 and Fri for Mar 7.
const QDate kBoardToday(2025, 3, 5);

// Gives local time, so its meaning depends on the zone in force: a test needs its ScopedTimeZone
// in place first.
QDateTime at(QDate date, int hour, int minute = 0) {
  return QDateTime(date, QTime(hour, minute));
}

// The tweak runs last and can override whatever taskValue has set. An empty std::function throws
// when called, hence the check.
TaskBlock scheduled(const QString& title, const QDateTime& start,
                    const std::function<void(TaskBlock&)>& tweak = {}) {
  TaskBlock task = taskValue(title, start);
  if (tweak) tweak(task);
  return task;
}

// Keeps a start of 9:00 today, so it is the unscheduled flag alone that sends the task to the
// tray's column instead of Today.
TaskBlock waiting(const QString& title) {
  return scheduled(title, at(kBoardToday, 9), [](TaskBlock& t) { t.unscheduled = true; });
}

TaskBlock withPriority(const QString& title, const QString& priority, int hour = 9) {
  // The lambda may hold the arguments by reference because scheduled runs it before returning. The
  // same goes for the builders below.
  return scheduled(title, at(kBoardToday, hour), [&](TaskBlock& t) { t.priority = priority; });
}

TaskBlock withState(const QString& title, const QString& state, int hour) {
  return scheduled(title, at(kBoardToday, hour), [&](TaskBlock& t) { t.state = state; });
}

// An empty list is encoded as well, and such a task must land under "Untagged".
TaskBlock withTags(const QString& title, const QStringList& tags, int hour) {
  return scheduled(title, at(kBoardToday, hour),
                   [&](TaskBlock& t) { t.tagsJson = TaskTag::encode(tags); });
}

// The key is stored as "client", while the table asks for "  Client ": the lookup ignores case and
// outer blanks. Values are trimmed too, so " Acme " joins "Acme", and a value of blanks counts as
// missing, under "No client".
TaskBlock withClient(const QString& title, const QString& client, int hour) {
  return scheduled(title, at(kBoardToday, hour), [&](TaskBlock& t) {
    t.propertiesJson = TaskProperty::encode({{QStringLiteral("client"), client}});
  });
}

// Each column as "title / subtitle / task titles" with " *" when emphasised.
QStringList summary(const std::vector<BoardColumn>& columns) {
  QStringList lines;
  for (const BoardColumn& column : columns) {
    QStringList titles;
    for (const TaskBlock& task : column.tasks) titles.append(task.title);
    // This form of arg fills all four places in one pass, so a percent sign inside a title isn't
    // taken for another place.
    lines.append(QStringLiteral("%1 / %2 / %3%4")
                     .arg(column.title, column.subtitle, titles.join(' '),
                          column.emphasised ? QStringLiteral(" *") : QString()));
  }
  return lines;
}

// The name is used only in failure messages. A field of nullopt means that none has been chosen.
struct ColumnsCase {
  const char* name;
  std::vector<TaskBlock> tasks;
  BoardGrouping grouping;
  std::optional<QString> field;
  QStringList expected;
};

TEST(BoardColumnsTest, SortsTasksIntoTheColumnsOfEachGrouping) {
  // At 23:30 and 00:10 in Berlin it is 22:30 and 23:10 UTC, both on March 5. The case of late
  // today and just after midnight therefore splits into two columns only if days are counted in
  // local time.
  const testing::ScopedTimeZone zone("Europe/Berlin");
  const QDate tomorrow = kBoardToday.addDays(1);
  std::vector<TaskBlock> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(scheduled("t", at(kBoardToday.addDays(i), 8)));
  // Rules worth knowing here: the tray comes first, and grouping by field without a field adds its
  // "Pick a field" column only when there are tasks. An unknown priority counts as none. A task
  // with several tags appears in each of their columns: "two" has b and c, so b and c hold two
  // tasks each and come before a and d with one; equal counts go by text, and untagged tasks come
  // last.
  const std::vector<ColumnsCase> cases = {
      {"no tasks", {}, BoardGrouping::Day, std::nullopt, {}},
      {"no tasks, by field", {}, BoardGrouping::Property, std::nullopt, {}},
      {"tray only",
       {waiting("w1"), waiting("w2"), waiting("w3")},
       BoardGrouping::Day,
       std::nullopt,
       {"Unscheduled / 3 waiting / w1 w2 w3"}},
      {"tray only, by field without a field",
       {waiting("w1"), waiting("w2"), waiting("w3")},
       BoardGrouping::Property,
       std::nullopt,
       {"Unscheduled / 3 waiting / w1 w2 w3", "Pick a field / 0 tasks / "}},
      {"late today and just after midnight",
       {scheduled("after", at(tomorrow, 0, 10)), scheduled("late", at(kBoardToday, 23, 30))},
       BoardGrouping::Day,
       std::nullopt,
       {"Today / Mar 5 / late *", "Tomorrow / Mar 6 / after"}},
      {"two days ahead and two behind",
       {scheduled("ahead", at(kBoardToday.addDays(2), 9)),
        scheduled("before", at(kBoardToday.addDays(-1), 9)),
        scheduled("behind", at(kBoardToday.addDays(-2), 9))},
       BoardGrouping::Day,
       std::nullopt,
       {"Mar 3 / Mon / behind", "Yesterday / Mar 4 / before", "Mar 7 / Fri / ahead"}},
      {"a day sorts its tasks by start",
       {scheduled("noon", at(kBoardToday, 12)), scheduled("dawn", at(kBoardToday, 6))},
       BoardGrouping::Day,
       std::nullopt,
       {"Today / Mar 5 / dawn noon *"}},
      {"priorities none and high",
       {withPriority("plain", "none"), withPriority("urgent", "high")},
       BoardGrouping::Priority,
       std::nullopt,
       {"High priority / 1 / urgent *", "No priority / 1 / plain"}},
      {"every priority, one unknown",
       {withPriority("odd", "whenever", 8), withPriority("low", "low"),
        withPriority("medium", "medium"), withPriority("anyhow", "anyhow"),
        withPriority("none", "none", 10)},
       BoardGrouping::Priority,
       std::nullopt,
       {"Anyhow — no matter what / 1 / anyhow *", "Medium priority / 1 / medium",
        "Low priority / 1 / low", "No priority / 2 / odd none"}},
      {"completed and active",
       {withState("done", "completed", 8), withState("going", "active", 9)},
       BoardGrouping::State,
       std::nullopt,
       {"Active / 1 / going *", "Completed / 1 / done"}},
      {"tags by count, then text, then untagged",
       {withTags("one", {"a"}, 8), withTags("two", {"b", "c"}, 9), withTags("three", {"b"}, 10),
        withTags("bare", {}, 11), withTags("four", {"d", "c"}, 12)},
       BoardGrouping::Tag,
       std::nullopt,
       {"b / 2 / two three", "c / 2 / two four", "a / 1 / one", "d / 1 / four",
        "Untagged / 1 / bare"}},
      {"field with blank values",
       {withClient("x", "Acme", 8), withClient("y", "  ", 9), withClient("z", " Acme ", 10),
        scheduled("none", at(kBoardToday, 11)), withClient("w", "Bolt", 12)},
       BoardGrouping::Property,
       QStringLiteral("  Client "),
       {"Acme / 2 / x z", "Bolt / 1 / w", "No client / 2 / y none"}},
      {"no field chosen",
       twelve,
       BoardGrouping::Property,
       std::nullopt,
       {QStringLiteral("Pick a field / 12 tasks / ") + QStringList(12, "t").join(' ')}},
      {"a blank field name is no field",
       {scheduled("only", at(kBoardToday, 9))},
       BoardGrouping::Property,
       QStringLiteral("   "),
       {"Pick a field / 1 tasks / only"}},
  };
  for (const ColumnsCase& c : cases) {
    EXPECT_EQ(summary(buildBoardColumns(c.tasks, c.grouping, c.field, kBoardToday)), c.expected)
        << c.name;
  }
}

// A day of 23 hours (the clocks go forward in Berlin early on 2025-03-30) or 25 hours (back on
// 2025-10-26) is still one calendar day: tomorrow is never titled "Today" nor emphasised.
TEST(BoardColumnsTest, CountsCalendarDaysAcrossAChangeOfTheClocks) {
  const testing::ScopedTimeZone zone("Europe/Berlin");
  struct DayCase {
    QDate today;
    const char* dayAfterTomorrow;
  };
  // The day before each change and the day itself. From midnight on March 30 to the next midnight
  // is 82,800 seconds; divided by 86,400 that gives 0 whole days, which would make tomorrow
  // "Today". Counting from March 29, two days ahead is 47 hours and would give 1.
  for (const DayCase& c : {DayCase{QDate(2025, 3, 29), "Mar 31"}, DayCase{QDate(2025, 3, 30), "Apr 1"},
                           DayCase{QDate(2025, 10, 25), "Oct 27"},
                           DayCase{QDate(2025, 10, 26), "Oct 28"}}) {
    const std::vector<TaskBlock> tasks = {scheduled("now", at(c.today, 9)),
                                          scheduled("next", at(c.today.addDays(1), 9)),
                                          scheduled("after", at(c.today.addDays(2), 9))};
    const auto columns = buildBoardColumns(tasks, BoardGrouping::Day, std::nullopt, c.today);
    // Stops this test on a wrong size, since the lines below index three columns.
    ASSERT_EQ(columns.size(), 3u) << c.dayAfterTomorrow;
    EXPECT_EQ(columns[0].title, "Today") << c.dayAfterTomorrow;
    EXPECT_EQ(columns[1].title, "Tomorrow") << c.dayAfterTomorrow;
    // Two days ahead has no word of its own, so the title is the date.
    EXPECT_EQ(columns[2].title, c.dayAfterTomorrow);
    EXPECT_TRUE(columns[0].emphasised);
    EXPECT_FALSE(columns[1].emphasised) << c.dayAfterTomorrow;
    EXPECT_FALSE(columns[2].emphasised);
  }
}

}  // namespace
}  // namespace nolvex
