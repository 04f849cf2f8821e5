/*
 * Drives the core planner tools by name through call() and compares the reply text with exact
 * strings, so a change of wording, spacing or punctuation in a tool breaks these tests. Tests that
 * need an existing task put it in through the repository first, then pass its id to the tool as a
 * JSON string. Where a reply alone would not prove the effect, the test reads the stored task or
 * counts rows through db(). Calls that give no date work on the fixture's today, June 10, 2025.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "data/DatabaseProvider.h"
#include "mcp/TarpinTools.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex {
namespace {

class CoreTaskToolsTest : public testing::ToolFixture {
 protected:
  // Builds a local time in June 2025, so expected strings can print the same hours without a zone
  // shift. The day must lie between 1 and 30, or the date is invalid.
  static QDateTime at(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2025, 6, day), QTime(hour, minute));
  }

  // Goes through the repository and not through create_task, so tests of the other tools do not
  // depend on how that tool reads its arguments.
  TaskBlock scheduled(const QString& title, const QDateTime& start, const QDateTime& end) {
    return repository()->tasks().createBlock(start, end, {.title = title}).value();
  }
};

TEST_F(CoreTaskToolsTest, TheCoreToolsComeInRegistryOrderWithTheirSchemas) {
  QStringList names;
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  for (const McpTool& tool : tools) names << tool.name;
  // Pins the first 18 names, so tools added after them leave this test alone. The indexes used
  // below rest on this order: 0 is list_tasks, 7 is set_checklist and 10 is get_summary.
  EXPECT_EQ(names.mid(0, 18),
            QStringList({"list_tasks", "search_tasks", "get_task", "create_task", "update_task",
                         "complete_task", "delete_task", "set_checklist", "get_daily_note",
                         "set_daily_note", "get_summary", "get_canvas", "add_canvas_note",
                         "add_canvas_shape", "add_canvas_image", "get_board", "add_board_item",
                         "remove_board_item"}));
  const Json state = tools[0].inputSchema["properties"]["state"];
  // Comparing the dumped text also fixes the order of the keys and of the enum values, which a
  // comparison of parsed objects might not.
  EXPECT_EQ(state.dump(),
            R"({"type":"string","enum":["upcoming","active","completed","missed","partial",)"
            R"("cancelled"],"description":"Only tasks in this state."})");
  EXPECT_FALSE(tools[0].inputSchema.contains("required"));
  EXPECT_EQ(tools[7].inputSchema["required"].dump(), R"(["id","items"])");
  EXPECT_EQ(tools[10].inputSchema.dump(), R"({"type":"object","properties":{}})");
}

TEST_F(CoreTaskToolsTest, ListTasksFiltersSortsAndCapsItsLines) {
  // Task i starts i hours after midnight on June 1 and lasts 30 minutes, so the number in a title
  // tells its start. Task 1, for example, runs from 01:00 to 01:30.
  for (int i = 0; i < 52; ++i) {
    scheduled(QStringLiteral("Task %1").arg(i), at(1, 0).addSecs(3600LL * i),
              at(1, 0).addSecs(3600LL * i + 1800));
  }
  const QStringList lines = call("list_tasks").text.split('\n');
  // Without a limit the reply holds 50 tasks and one closing line, which makes 51; the other 52 -
  // 50 = 2 tasks are counted in that line.
  ASSERT_EQ(lines.size(), 51);
  EXPECT_TRUE(lines.first().startsWith("Task 0 — Jun 1, 2025 00:00"));
  EXPECT_EQ(lines.last(), "… and 2 more (raise limit to see them).");

  for (const char* limit : {"0", "-3"}) {
    // stoi turns the text into a JSON integer, so the range check is what refuses the value and
    // not a check of its type.
    EXPECT_EQ(call("list_tasks", {{"limit", std::stoi(limit)}}).text, "limit must be at least 1");
  }
  EXPECT_EQ(call("list_tasks", {{"state", "running"}}).text,
            "\"state\" must be one of: upcoming, active, completed, missed, partial, cancelled");
  EXPECT_EQ(call("list_tasks", {{"from", "tomorrow"}}).text,
            "\"from\" is not a readable date. Use ISO 8601, e.g. 2026-08-17T09:00:00.");
  // A value of the wrong JSON type gets another message than a string that cannot be read as a
  // date.
  EXPECT_EQ(call("list_tasks", {{"from", 5}}).text, "\"from\" must be an ISO 8601 date string");
  EXPECT_EQ(call("list_tasks", {{"state", "cancelled"}}).text, "No tasks match.");

  // Task 1 ends exactly at 01:30 on June 1: a range starting then still includes it.
  const QStringList day =
      call("list_tasks", {{"from", "2025-06-01T01:30:00"}, {"to", "2025-06-01T03:00:00"}})
          .text.split('\n');
  // Both ends of the range are inclusive. Task 2 lies inside it, and Task 3 starts exactly at
  // 03:00 and still counts, while Task 0 ended at 00:30 and is left out.
  ASSERT_EQ(day.size(), 3);
  EXPECT_TRUE(day[0].startsWith("Task 1 —"));
  EXPECT_TRUE(day[2].startsWith("Task 3 —"));
}

TEST_F(CoreTaskToolsTest, TaskLinesNameUntitledTasksTheTrayAndRaisedPriorities) {
  const TaskBlock blank = repository()->tasks().createUnscheduled(QStringLiteral("  ")).value();
  ASSERT_TRUE(repository()->fields().setPriority(blank.id, TaskPriority::high));
  // A title of nothing but spaces counts as untitled in a list line. The priority shows here
  // because it was raised; a task with priority none gets no such part.
  EXPECT_EQ(call("list_tasks", {{"scheduled", false}}).text,
            "(untitled) — no time yet · upcoming · high  [" + blank.id + "]");
  // Here the title is printed as stored: two spaces of title and two of separator make the four
  // before the bracket.
  EXPECT_EQ(call("get_task", {{"id", blank.id.toStdString()}}).text,
            "    [" + blank.id + "]\nNot yet scheduled.\nState: upcoming · Priority: high");
}

TEST_F(CoreTaskToolsTest, GetTaskWritesEveryPresentDetailAndRefusesDeletedTasks) {
  const TaskBlock task = scheduled("Write report", at(10, 14), at(10, 15, 30));
  ASSERT_TRUE(repository()->fields().setDescription(task.id, "  Outline first  "));
  // The second item leaves out "done", which must read as not done and print as an empty box.
  call("set_checklist",
       {{"id", task.id.toStdString()},
        {"items", Json::array({{{"text", "Draft"}, {"done", true}}, {{"text", "Send"}}})}});
  EXPECT_EQ(call("get_task", {{"id", task.id.toStdString()}}).text,
            "Write report  [" + task.id +
                "]\nJun 10, 2025 · 14:00–15:30 (1h 30m)\nState: upcoming · Priority: none\n"
                "Notes:\nOutline first\nChecklist:\n  [x] Draft\n  [ ] Send");

  ASSERT_TRUE(repository()->trash().deleteBlock(task.id));
  // A task in the trash is answered as not found, so a client cannot read it by an id it kept.
  EXPECT_EQ(call("get_task", {{"id", task.id.toStdString()}}).text,
            "No task with id \"" + task.id + "\". Use list_tasks or search_tasks to find one.");
}

TEST_F(CoreTaskToolsTest, CreateTaskPlacesTimesOrUsesTheTray) {
  const Reply tray = call("create_task", {{"title", "Call mum"}});
  EXPECT_TRUE(tray.text.startsWith("Created: Call mum — no time yet · upcoming  ["));

  // A start without an end gets one hour, here 07:00 to 08:00.
  const Reply hour = call("create_task", {{"title", "Gym"}, {"start", "2025-06-11T07:00:00"}});
  EXPECT_TRUE(hour.text.startsWith("Created: Gym — Jun 11, 2025 07:00–08:00 · upcoming"))
      << hour.text.toStdString();

  EXPECT_EQ(call("create_task", {{"title", "x"}, {"end", "2025-06-11T07:00:00"}}).text,
            "An end without a start is ambiguous — give both, or neither.");
  // Equal times are refused too, so a task cannot have zero length.
  EXPECT_EQ(call("create_task",
                 {{"title", "x"}, {"start", "2025-06-11T07:00:00"}, {"end", "2025-06-11T07:00:00"}})
                .text,
            "end must be after start");

  const Reply urgent = call("create_task", {{"title", "Pay rent"}, {"priority", "urgent"}});
  EXPECT_TRUE(urgent.isError);
  EXPECT_EQ(urgent.text, "\"priority\" must be one of: none, low, medium, high, anyhow");
  // The bad priority must not leave a half-made task behind, and the search would find one by its
  // title.
  EXPECT_EQ(call("search_tasks", {{"query", "Pay rent"}}).text, "Nothing matches \"Pay rent\".")
      << "a refused call leaves no task behind";
}

TEST_F(CoreTaskToolsTest, CreateTaskRefusesAbsurdSpansBeforeAnyWriteAndShowsLongOnes) {
  // Counts table rows directly, with no filter on state, so a task written by a refused call would
  // show up whatever a listing tool makes of it.
  const auto taskCount = [&] {
    return db().selectValue("SELECT count(*) FROM task_blocks")->toInteger();
  };
  const qint64 before = taskCount();
  const Reply century = call(
      "create_task",
      {{"title", "Century"}, {"start", "2026-06-01T10:00:00"}, {"end", "2126-06-01T10:00:00"}});
  EXPECT_TRUE(century.isError);
  // The hundred years hold 36,524 days, as 2100 is not a leap year, and 36,524 × 1,440 gives the
  // 52,594,560 minutes in the message.
  EXPECT_EQ(century.text.toStdString(),
            "A task may last at most 525,600 minutes (365 days); this one would last 52,594,560 "
            "minutes. Shorten it, or split it into several tasks.");
  const Reply ages = call(
      "create_task",
      {{"title", "huge span"}, {"start", "0001-01-01T10:00:00"}, {"end", "9999-12-31T09:00:00"}});
  EXPECT_TRUE(ages.isError);
  // Both dates are out of range here, and the start is the one reported.
  EXPECT_TRUE(ages.text.startsWith("\"start\" is outside the years 1900 to 2200"))
      << ages.text.toStdString();
  // This span is also far longer than 365 days, so the message shows that the year range is
  // checked before the length.
  EXPECT_EQ(call("create_task",
                 {{"title", "x"}, {"start", "2026-06-01T10:00:00"}, {"end", "2201-01-01T10:00:00"}})
                .text,
            "\"end\" is outside the years 1900 to 2200 that the planner keeps. Use a date from "
            "1900-01-01 to 2200-12-31.");
  EXPECT_EQ(taskCount(), before);

  // The next task lands where it was asked for.
  const Reply next = call("create_task", {{"title", "Next"}, {"start", "2026-09-01T10:00:00"}});
  EXPECT_TRUE(next.text.startsWith("Created: Next — Sep 1, 2026 10:00–11:00 · upcoming"))
      << next.text.toStdString();

  // A task that ends on another day shows both dates; a year is the longest allowed.
  const Reply trip =
      call("create_task",
           {{"title", "Trip"}, {"start", "2026-10-01T10:00:00"}, {"end", "2026-10-03T09:00:00"}});
  EXPECT_TRUE(trip.text.startsWith("Created: Trip — Oct 1, 2026 10:00 – Oct 3, 2026 09:00 · "))
      << trip.text.toStdString();
  // 2027 has 365 days, so this span is exactly 525,600 minutes and shows that the limit itself is
  // allowed.
  const Reply year =
      call("create_task",
           {{"title", "Year"}, {"start", "2027-01-01T10:00:00"}, {"end", "2028-01-01T10:00:00"}});
  EXPECT_FALSE(year.isError) << year.text.toStdString();
  EXPECT_TRUE(year.text.startsWith("Created: Year — Jan 1, 2027 10:00 – Jan 1, 2028 10:00 · "))
      << year.text.toStdString();
  // An end at midnight belongs to the evening before it, so the second date is left out although
  // the end falls on November 2.
  EXPECT_TRUE(
      call("create_task",
           {{"title", "Late"}, {"start", "2026-11-01T22:00:00"}, {"end", "2026-11-02T00:00:00"}})
          .text.startsWith("Created: Late — Nov 1, 2026 22:00–00:00 · "));
  // Next, Trip, Year and Late are the four tasks that were accepted.
  EXPECT_EQ(taskCount(), before + 4);
}

TEST_F(CoreTaskToolsTest, UpdateTaskReportsWhatChangedAndWhatCouldNot) {
  const TaskBlock task = scheduled("Plan", at(10, 9), at(10, 10));
  const std::string id = task.id.toStdString();
  EXPECT_EQ(call("update_task", {{"id", id}}).text,
            "Nothing to change — pass at least one of title, start, end, notes or priority.");
  // With no start in the call, the new end is compared with the stored start of 09:00.
  EXPECT_EQ(call("update_task", {{"id", id}, {"end", "2025-06-10T08:00:00"}}).text,
            "end must be after start");
  const Reply renamed =
      call("update_task", {{"id", id}, {"title", "Plan week"}, {"priority", "high"}});
  // The changed fields are named first, then the task line is printed with its new values; the
  // times, which were not passed, stay as they were.
  EXPECT_EQ(renamed.text,
            "Updated title, priority: Plan week — Jun 10, 2025 09:00–10:00 · "
            "upcoming · high  [" +
                task.id + "]");
}

TEST_F(CoreTaskToolsTest, CompleteTaskCompletesAndReopens) {
  const TaskBlock task = scheduled("Run", at(10, 8), at(10, 9));
  const std::string id = task.id.toStdString();
  EXPECT_EQ(call("complete_task", {{"id", id}}).text, "Completed \"Run\".");
  EXPECT_EQ(TaskBlockX::blockState(*db().getBlock(task.id).value()), BlockState::completed);
  // The flag is also accepted as the string "true".
  EXPECT_EQ(call("complete_task", {{"id", id}, {"reopen", "true"}}).text, "Reopened \"Run\".");
  // Checks just that the task is no longer completed and leaves open which state it returns to.
  EXPECT_NE(TaskBlockX::blockState(*db().getBlock(task.id).value()), BlockState::completed);
}

TEST_F(CoreTaskToolsTest, SetChecklistReplacesAllStepsOrNothing) {
  const TaskBlock task = scheduled("Pack", at(10, 18), at(10, 19));
  const std::string id = task.id.toStdString();
  // An empty array is valid input and clears the checklist.
  EXPECT_EQ(call("set_checklist", {{"id", id}, {"items", Json::array()}}).text,
            "Set 0 steps on \"Pack\".");
  EXPECT_EQ(call("set_checklist",
                 {{"id", id}, {"items", Json::array({{{"text", "Tent"}, {"done", "true"}}})}})
                .text,
            "Set 1 step on \"Pack\".");
  const auto steps = TaskBlockX::checklist(*db().getBlock(task.id).value());
  ASSERT_EQ(steps.size(), 1);
  // Unlike the reopen flag, a step's "done" must be a real boolean: the string "true" is not
  // refused but leaves the step open.
  EXPECT_FALSE(steps[0].done);
  EXPECT_TRUE(steps[0].id.endsWith("-0"));

  // The index in the message counts from zero, and a text of spaces counts as empty.
  EXPECT_EQ(call("set_checklist",
                 {{"id", id}, {"items", Json::array({{{"text", "a"}}, {{"text", "  "}}})}})
                .text,
            "items[1] needs a non-empty \"text\"");
  EXPECT_EQ(call("set_checklist", {{"id", id}, {"items", Json::array({1})}}).text,
            "items[0] must be an object");
  EXPECT_EQ(call("set_checklist", {{"id", id}, {"items", "a"}}).text, "items must be an array");
  // The three refused calls have not emptied the checklist.
  EXPECT_EQ(TaskBlockX::checklist(*db().getBlock(task.id).value()).size(), 1);
}

TEST_F(CoreTaskToolsTest, DailyNotesReadAndWriteTheLocalDay) {
  EXPECT_EQ(call("get_daily_note").text, "No note for Jun 10, 2025.");
  EXPECT_EQ(call("set_daily_note", {{"text", "  Slept well  "}}).text,
            "Saved the note for Jun 10, 2025.");
  // 22:00 UTC is still June 10 in UTC, while a zone two or more hours ahead has already reached
  // June 11. The reply also shows that the saved text was trimmed.
  EXPECT_EQ(call("get_daily_note", {{"date", "2025-06-10T22:00:00Z"}}).text,
            "Jun 10, 2025:\nSlept well");
  // Saving an empty text clears the note, though the reply is the same as for a real save.
  EXPECT_EQ(call("set_daily_note", {{"text", ""}}).text, "Saved the note for Jun 10, 2025.");
  EXPECT_EQ(call("get_daily_note").text, "No note for Jun 10, 2025.");
}

TEST_F(CoreTaskToolsTest, SummaryCountsTodayMissedTrayAndFocus) {
  EXPECT_EQ(call("get_summary").text, "Today: 0 tasks scheduled, 0 finished.\nFocused today: 0s.");
  // The shift starts on June 9 and ends at 01:00 on June 10, so it counts for today because it
  // overlaps the day, not because it starts in it.
  scheduled("Late shift", at(9, 23), at(10, 1));
  repository()->tasks().createUnscheduled(QStringLiteral("Someday")).value();
  // The waiting line appears once the count is above zero; the first summary had none.
  EXPECT_EQ(call("get_summary").text,
            "Today: 1 task scheduled, 0 finished.\nWaiting without a time: 1.\n"
            "Focused today: 0s.");
}

}  // namespace
}  // namespace nolvex
