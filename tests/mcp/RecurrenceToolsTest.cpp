// The recurrence tools: copies, splits, cuts and groups, repeat patterns, streaks, weekly targets
// and spaced review.

#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "data/TaskQueries.h"
#include "data/tables/AppStats.h"
#include "mcp/TarpinTools.h"
#include "models/task/FreshTask.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex {
namespace {

// Gives local time, since QDateTime takes a date and a time without a zone as local.
QDateTime onDay(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The fixture's today, a Tuesday, at that clock time, `days` days away.
QDateTime todayAt(int hour, int minute = 0, int days = 0) {
  // addDays moves the date and keeps the clock time; a negative count goes back.
  return onDay(2025, 6, 10, hour, minute).addDays(days);
}

// Writes tasks straight to the database in whatever state a test needs, then checks the tools by
// their reply text and by reading the rows again. Writing directly makes it possible to set up
// past, missed or linked tasks that would take many tool calls.
class RecurrenceToolsTest : public testing::ToolFixture {
 protected:
  // A task written straight to the database on the default lane.
  TaskBlock row(const QString& title, const QDateTime& start, const QDateTime& end,
                const QString& state = "upcoming") {
    TaskBlock written = freshTask(
        {.id = newId(), .start = start, .end = end, .trackId = "default", .at = todayAt(8)});
    written.title = title;
    written.state = state;
    save(written);
    return written;
  }
  // An upsert by id, so saving a changed copy replaces the stored row. It returns void because the
  // ASSERT macros work only in functions that return nothing.
  void save(const TaskBlock& written) { ASSERT_TRUE(db().upsertBlock(written.toCompanion())); }
  // One instance a day, 07:00–07:30, the last today, tied by the series id (or lineage).
  QStringList series(const QStringList& states, const QString& tie, bool lineage = false) {
    QStringList ids;
    for (qsizetype i = 0; i < states.size(); ++i) {
      // Counts up to today: three states give -2, -1 and 0, so the last one falls on today.
      const int days = static_cast<int>(i - states.size() + 1);
      TaskBlock instance = row("T", todayAt(7, 0, days), todayAt(7, 30, days), states[i]);
      (lineage ? instance.streakGroupId : instance.recurrenceId) = tie;
      // row() has already stored the instance without its tie; this second save replaces it with
      // the tied one.
      save(instance);
      ids << instance.id;
    }
    return ids;
  }
  // Switches the streak grace setting by writing the statistics row kept under the fixed id
  // "singleton".
  void grace(bool on) {
    AppStatsCompanion stats = AppStatsCompanion::insert("singleton");
    stats.streakGraceEnabled = on;
    ASSERT_TRUE(db().upsertAppStats(stats));
  }
  // Deleted tasks stay in the table with a flag, so they are filtered out here before a test
  // counts what is left.
  TaskBlocks liveTasks() {
    TaskBlocks live;
    const TaskBlocks all = db().getAllBlocks().value();
    for (const TaskBlock& task : all)
      if (!task.deleted) live.push_back(task);
    return live;
  }
  // The tasks linked with this one, read through the repository rather than from a tool's text.
  // value() requires that the query succeeded.
  TaskBlocks family(const QString& id) {
    return repository()->habits().recurrenceFamily(id).value();
  }
};

TEST_F(RecurrenceToolsTest, TheFamilyComesBetweenThePageAndContentToolsWithItsHints) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  const QStringList family = {"duplicate_task",
                              "split_task",
                              "cut_task",
                              "move_rest_to_tomorrow",
                              "join_task_group",
                              "get_task_segments",
                              "set_task_repeat",
                              "set_task_repeat_monthly",
                              "set_task_repeat_weekdays",
                              "stop_task_repeat",
                              "get_task_repeat_family",
                              "get_task_streak",
                              "set_task_weekly_target",
                              "get_task_weekly_progress",
                              "get_task_weekly_streak",
                              "get_best_streak",
                              "get_combined_streak",
                              "enable_adaptive_review",
                              "disable_adaptive_review",
                              "review_task"};
  const qsizetype first = names.indexOf("duplicate_task");
  ASSERT_GT(first, names.indexOf("remove_attachment"));
  // first + size - 1 is the position of the family's last tool, so the whole run has to end before
  // the content tools begin.
  ASSERT_LT(first + family.size() - 1, names.indexOf("set_voice_note"));
  ASSERT_EQ(names.mid(first, family.size()), family);
  // Looks a tool up by position, so the name must be listed; the comparison above has already
  // shown that for the whole family.
  const auto tool = [&](const QString& name) { return tools[names.indexOf(name)]; };

  for (const QString& name : family) {
    const Json hints = tool(name).toJson()["annotations"];
    const bool reads = name.startsWith("get_");
    EXPECT_EQ(hints["readOnlyHint"], reads) << name.toStdString();
    if (reads) continue;
    // Cutting is the only changing tool of this family marked destructive. Even "stop_task_repeat"
    // is expected to say false.
    EXPECT_EQ(hints["destructiveHint"], name == "cut_task") << name.toStdString();
    EXPECT_EQ(hints["idempotentHint"], name.startsWith("set_")) << name.toStdString();
  }
  // Shared by the two schemas that take day names. The schemas are compared as dumped text, so the
  // order of the keys and of the days counts as well as their content.
  const std::string days = R"(["monday","tuesday","wednesday","thursday","friday","saturday",)"
                           R"("sunday"])";
  EXPECT_EQ(tool("set_task_repeat_monthly").inputSchema["properties"]["weekday"].dump(),
            R"({"type":"string","enum":)" + days +
                R"(,"description":"Which day of the week. Omit to stop repeating this way."})");
  EXPECT_EQ(tool("set_task_repeat_weekdays").inputSchema["properties"]["weekdays"].dump(),
            R"({"type":"array","items":{"type":"string","enum":)" + days +
                R"(},"description":"The days it repeats on. Empty stops repeating this way."})");
  EXPECT_EQ(tool("review_task").inputSchema.dump(),
            R"({"type":"object","properties":{"id":{"type":"string","description":"The task )"
            R"(id."},"grade":{"type":"string","enum":["again","hard","good","easy"],)"
            R"("description":"How well it went. \"again\" schedules it very soon; \"easy\" )"
            R"(pushes it well out."}},"required":["id","grade"]})");
  // A tool without arguments still has an empty properties object, and no "required" key.
  EXPECT_EQ(tool("get_best_streak").inputSchema.dump(), R"({"type":"object","properties":{}})");
}

// Follows how a lineage begins. The source has none at first; its first copy marks both with the
// source's id, and a copy of the copy keeps that same id instead of starting its own.
TEST_F(RecurrenceToolsTest, DuplicatesGrowOneLineageThatTheFamilyLists) {
  const TaskBlock source = row("T", todayAt(9), todayAt(10));
  EXPECT_EQ(call("get_task_repeat_family", with(source.id)).text,
            "\"T\" has no repeat or duplicate lineage.");
  const Reply copied = call("duplicate_task", with(source.id));
  // The new id is random, so it is taken from the reply and put into the expected text. Reading
  // the task back by it then shows that the id is real.
  const QString copy = idIn(copied.text);
  // The source runs from 9:00 to 10:00 and the copy takes the hour right after it.
  EXPECT_EQ(copied.text, "Duplicated \"T\" → \"T\" (Jun 10, 2025 10:00–11:00)  [" + copy + "].");
  EXPECT_EQ(reread(source.id).streakGroupId, source.id);
  EXPECT_EQ(reread(copy).streakGroupId, source.id);
  const QString third = idIn(call("duplicate_task", with(copy)).text);
  EXPECT_EQ(reread(third).streakGroupId, source.id);
  EXPECT_EQ(call("get_task_repeat_family", with(third)).text,
            QStringLiteral("Lineage of \"T\":\nJun 10, 2025 · upcoming  [%1]\nJun 10, 2025 · "
                           "upcoming  [%2]\nJun 10, 2025 · upcoming  [%3]")
                .arg(source.id, copy, third));
  // The chain exists but nothing in it is completed, so the answer is a streak of zero and not the
  // message for tasks outside any chain.
  EXPECT_EQ(call("get_task_streak", with(third)).text, "\"T\": 0 days streak.");
  EXPECT_EQ(call("duplicate_task", with(source.id, {{"anchorToNow", "yes"}})).text,
            "\"anchorToNow\" must be true or false");
  const Reply unknown = call("duplicate_task", R"({"id":"zz"})");
  EXPECT_EQ(unknown.text, "No task with id \"zz\". Use list_tasks or search_tasks to find one.");
  EXPECT_TRUE(unknown.isError);
}

TEST_F(RecurrenceToolsTest, SplitsAndCutsAreCheckedBeforeAnythingIsWritten) {
  // Two hours, 9:00 to 11:00; every time in the cases below is placed against these edges.
  const TaskBlock task = row("T", todayAt(9), todayAt(11));
  struct Case {
    const char* tool;
    Json args;
    const char* refusal;
  };
  const char* strictly = "\"at\" must fall strictly between the task's start and end.";
  const char* span = "The cut span must fall strictly inside the task, with cutEnd after cutStart.";
  // Touching an edge is refused as much as lying outside: splitting at exactly 9:00 or 11:00 would
  // leave one part empty. The cut cases cover an empty span, each edge in turn, and an end before
  // its start.
  const Case cases[] = {
      {"split_task", {{"at", "2025-06-10T09:00"}}, strictly},
      {"split_task", {{"at", "2025-06-10T11:00"}}, strictly},
      {"split_task", {{"at", "2025-06-10T12:00"}}, strictly},
      {"split_task", Json::object(), "\"at\" is required and must be an ISO 8601 date string"},
      {"cut_task", {{"cutStart", "2025-06-10T10:00"}, {"cutEnd", "2025-06-10T10:00"}}, span},
      {"cut_task", {{"cutStart", "2025-06-10T09:00"}, {"cutEnd", "2025-06-10T10:00"}}, span},
      {"cut_task", {{"cutStart", "2025-06-10T10:00"}, {"cutEnd", "2025-06-10T11:00"}}, span},
      {"cut_task", {{"cutStart", "2025-06-10T10:30"}, {"cutEnd", "2025-06-10T10:00"}}, span},
      {"move_rest_to_tomorrow", {{"at", "2025-06-10T11:00"}}, strictly},
      {"move_rest_to_tomorrow", {{"at", "2025-06-10T09:00"}}, strictly},
      {"move_rest_to_tomorrow", {{"at", 10}}, "\"at\" must be a string"},
      {"join_task_group",
       {{"groupId", " "}},
       "\"groupId\" is required and must be a non-empty string"},
  };
  for (const Case& c : cases) {
    const Reply reply = call(c.tool, with(task.id, c.args));
    EXPECT_EQ(reply.text, c.refusal) << c.tool << " " << c.args.dump();
    // A refusal is the caller's mistake, so it must be marked as an error but not as an internal
    // one.
    EXPECT_TRUE(reply.isError && !reply.internalError) << c.tool << " " << c.args.dump();
  }
  // After all the refusals there is still one task with its old end, so none of them wrote a part
  // before failing.
  EXPECT_EQ(liveTasks().size(), 1u);
  EXPECT_EQ(reread(task.id).end, todayAt(11));
  EXPECT_EQ(call("get_task_segments", with(task.id)).text, "\"T\" has never been split.");

  const Reply split = call("split_task", with(task.id, {{"at", "2025-06-10T10:00"}}));
  const QString second = idIn(split.text);
  EXPECT_EQ(split.text,
            "Split \"T\" at Jun 10, 2025 10:00–10:00 into [" + task.id + "] and [" + second + "].");
  const QString segments = QStringLiteral(
                               "Segments of \"T\":\nJun 10, 2025 09:00–10:00 · "
                               "upcoming  [%1]\nJun 10, 2025 10:00–11:00 · upcoming  "
                               "[%2]")
                               .arg(task.id, second);
  // Asked through the second part, yet the list starts with the first: any part leads to the whole
  // set.
  EXPECT_EQ(call("get_task_segments", with(second)).text, segments);

  // Joined before the cut so that the new piece can be checked for having taken over the group.
  EXPECT_EQ(call("join_task_group", with(second, {{"groupId", "g1"}})).text,
            "\"T\" joined group [g1].");
  // The second part runs from 10:00 to 11:00. Cutting out 10:20 to 10:40 ends it at 10:20 and
  // starts the new piece at 10:40, and the gap belongs to neither.
  const Reply cut = call(
      "cut_task", with(second, {{"cutStart", "2025-06-10T10:20"}, {"cutEnd", "2025-06-10T10:40"}}));
  const QString last = idIn(cut.text);
  EXPECT_EQ(cut.text,
            "Cut \"T\" into [" + second + "] and [" + last + "], with a gap between them.");
  EXPECT_EQ(reread(last).groupId, "g1");
  EXPECT_EQ(reread(last).start, todayAt(10, 40));
  EXPECT_EQ(reread(second).end, todayAt(10, 20));
  // Three line breaks mean four lines, the heading and three parts: the split made two and the cut
  // a third.
  EXPECT_EQ(call("get_task_segments", with(task.id)).text.count('\n'), 3);
}

TEST_F(RecurrenceToolsTest, PartsAndInstancesThatStartTogetherListInTheOrderTheyWereMade) {
  // Stored newest first, so only the order of making puts them right.
  const std::pair<const char*, QDateTime> made[] = {{"c-newest", todayAt(9, 0, -1)},
                                                    {"b-middle", todayAt(8, 0, -1)},
                                                    {"a-oldest", todayAt(8, 0, -1)}};
  for (const bool segments : {true, false}) {
    QStringList ids;
    for (const auto& [suffix, at] : made) {
      // The flag goes into the id as 1 or 0, so the parts of the first round are not overwritten
      // by the instances of the second.
      TaskBlock part = freshTask({.id = QStringLiteral("%1-%2").arg(segments).arg(suffix),
                                  .start = todayAt(9),
                                  .end = todayAt(10),
                                  .trackId = "default",
                                  .at = at});
      part.title = "T";
      if (segments)
        part.rootTaskId = "root";
      else
        part.recurrenceId = "series";
      save(part);
      // Prepending turns the order of storing round, which gives the expected list: oldest,
      // middle, newest.
      ids.prepend(part.id);
    }
    // The two made at the same moment fall back to their ids.
    const QString tool = segments ? "get_task_segments" : "get_task_repeat_family";
    QStringList listed;
    // Skips the heading, which is the first line of the reply.
    for (const QString& line : call(tool, with(ids.first())).text.split('\n').mid(1))
      listed << idIn(line);
    EXPECT_EQ(listed, ids) << tool.toStdString();
  }
}

TEST_F(RecurrenceToolsTest, TheRestMovesToTheSameClockTimeTomorrow) {
  struct Case {
    QDateTime now;
    QDateTime start;
    std::optional<const char*> at;
    QDateTime cut;
  };
  // Without "at", the cut falls at the current time if that lies inside the task: at 10:15 a task
  // from 9:00 to 11:00 is cut at 10:15. At 12:00 the task is already over and the cut falls at
  // 10:00, halfway through. A given time wins over the clock, and the last case carries the rest
  // over the end of the year.
  const Case cases[] = {
      {todayAt(10, 15), todayAt(9), std::nullopt, todayAt(10, 15)},
      {todayAt(12), todayAt(9), std::nullopt, todayAt(10)},
      {todayAt(12), onDay(2025, 12, 31, 9), "2025-12-31T10:30", onDay(2025, 12, 31, 10, 30)},
  };
  for (const Case& c : cases) {
    clock().set(c.now);
    const TaskBlock task = row("T", c.start, c.start.addSecs(2 * 3600));
    Json args = with(task.id);
    if (c.at) args["at"] = *c.at;
    const Reply reply = call("move_rest_to_tomorrow", args);
    const QString rest = idIn(reply.text);
    EXPECT_EQ(reply.text, "Stopped \"T\" and moved the rest to tomorrow  [" + rest + "].");
    EXPECT_EQ(reread(task.id).end, c.cut);
    EXPECT_EQ(reread(rest).start, c.cut.addDays(1)) << c.cut.toString().toStdString();
    // The rest keeps the original end, one day later. In the first case it runs from 10:15 to
    // 11:00 tomorrow, so no time is lost or added.
    EXPECT_EQ(reread(rest).end, c.start.addSecs(2 * 3600).addDays(1));
    EXPECT_EQ(reread(rest).rootTaskId, task.id);
    // Clears both parts away, since the first two cases use the same hours of the same day.
    for (const QString& id : {task.id, rest}) ASSERT_TRUE(repository()->trash().deleteBlock(id));
  }
}

TEST_F(RecurrenceToolsTest, FixedRepeatsWriteTheirInstancesWithinBounds) {
  // Pairs the interval in days with the number of instances written ahead. A daily repeat gets 90
  // and a weekly one 13, which reaches 91 days ahead, while 30 and 365 days both get four.
  const std::pair<int, size_t> counts[] = {{1, 90}, {7, 13}, {30, 4}, {365, 4}};
  for (const auto& [days, instances] : counts) {
    const TaskBlock task = row("T", todayAt(9), todayAt(10));
    const Reply reply = call("set_task_repeat", with(task.id, {{"days", days}}));
    EXPECT_EQ(
        reply.text,
        QStringLiteral("\"T\" now repeats every %1 day%2.").arg(days).arg(days == 1 ? "" : "s"));
    const TaskBlocks members = family(task.id);
    // One more than the instances written, because the task that was asked to repeat belongs to
    // its own family.
    ASSERT_EQ(members.size(), instances + 1) << days;
    // The history is JSON text, so the quotes round the title may be stored escaped. Either form
    // is accepted.
    EXPECT_TRUE(members.back().historyJson.contains("Repeats from \\\"T\\\"") ||
                members.back().historyJson.contains("Repeats from \"T\""))
        << members.back().historyJson.toStdString();
  }

  const TaskBlock lone = row("L", todayAt(9), todayAt(10));
  // Taken before the refusals so that the count after them shows that none wrote an instance.
  const qsizetype before = liveTasks().size();
  // Zero is a valid value that means stop, not a number out of range.
  EXPECT_EQ(call("set_task_repeat", with(lone.id, {{"days", 0}})).text, "\"L\" no longer repeats.");
  EXPECT_FALSE(reread(lone.id).recurrenceId);
  // 4294967298 is 2 to the power of 32 plus 2 and would turn into 2 if cut to 32 bits, so the
  // range has to be checked on the full number. The negative case would turn into -2 in the same
  // way. A null is treated as a missing argument.
  const std::pair<Json, const char*> refusals[] = {
      {3661, "\"days\" must be between -2147483648 and 3660."},
      {4294967298LL, "\"days\" must be between -2147483648 and 3660."},
      {-4294967298LL, "\"days\" must be between -2147483648 and 3660."},
      {"1.5", "\"days\" must be a whole number"},
      {nullptr, "\"days\" is required and must be a whole number"}};
  for (const auto& [days, refusal] : refusals) {
    const Reply reply = call("set_task_repeat", with(lone.id, {{"days", days}}));
    EXPECT_EQ(reply.text, refusal) << days.dump();
    EXPECT_TRUE(reply.isError);
  }
  EXPECT_EQ(liveTasks().size(), before);
  // 3660 is the upper bound itself and is accepted, while 3661 above is not.
  EXPECT_EQ(call("set_task_repeat", with(lone.id, {{"days", 3660}})).isError, false);
}

TEST_F(RecurrenceToolsTest, ANewPatternReplacesOnlyTheUpcomingInstances) {
  const TaskBlock task = row("T", todayAt(9), todayAt(10));
  // Leaves 91 tasks: the source and 90 daily instances, all still upcoming.
  call("set_task_repeat", with(task.id, {{"days", 1}}));
  TaskBlocks members = family(task.id);
  // Remembered before the pattern changes, to check later that the settled instances keep their
  // old link.
  const QString series = *members.front().recurrenceId;
  QStringList kept;
  // Starts at 1 because the first member is the source. The next three get the three states that
  // count as settled, which a new pattern must leave alone.
  for (int i = 1; i <= 3; ++i) {
    TaskBlock done = members[i];
    done.state = QStringList{"completed", "missed", "cancelled"}[i - 1];
    save(done);
    kept << done.id;
  }
  EXPECT_EQ(call("set_task_repeat_weekdays", with(task.id, {{"weekdays", {"friday"}}})).text,
            "\"T\" now repeats: Fri.");
  members = family(task.id);
  // The source, the three settled instances and four new Fridays. The other 87 daily instances
  // were still upcoming and are gone.
  ASSERT_EQ(members.size(), 1u + 3u + 4u);
  for (const QString& id : kept) EXPECT_EQ(reread(id).recurrenceId, series) << id.toStdString();

  // Stopping only takes the link away. All eight tasks stay in the planner, upcoming Fridays
  // included, but none belongs to a series any more.
  EXPECT_EQ(call("stop_task_repeat", with(task.id)).text, "\"T\" no longer repeats.");
  EXPECT_EQ(liveTasks().size(), 8u);
  for (const TaskBlock& left : liveTasks()) EXPECT_FALSE(left.recurrenceId);
  // With the links gone, a second stop changes nothing and says so without failing.
  EXPECT_EQ(call("stop_task_repeat", with(task.id)).text, "\"T\" was not repeating.");
}

TEST_F(RecurrenceToolsTest, MonthlyAndWeekdayPatternsReadDayNames) {
  const TaskBlock task = row("T", todayAt(9), todayAt(10));
  // Day names are matched without regard to case but are not trimmed, so a leading space makes the
  // name unknown.
  const char* notADay =
      "\" friday\" is not a day of the week — use one of: monday, tuesday, "
      "wednesday, thursday, friday, saturday, sunday";
  struct Case {
    const char* tool;
    Json args;
    const char* text;
    bool isError = false;
  };
  // The cases run in order on the same task, each pattern replacing the one before. Leaving out
  // the ordinal means the last such day of the month. In a list of weekdays, entries that are not
  // strings are skipped and repeats are merged, so "monday", 3 and "MONDAY" give Mon, while an
  // unknown name refuses the whole call. Monday to Friday, and the weekend in either order, have
  // names of their own.
  const Case cases[] = {
      {"set_task_repeat_monthly",
       {{"weekday", "Friday"}},
       "\"T\" now repeats: Last Friday of every month."},
      {"set_task_repeat_monthly",
       {{"weekday", "tuesday"}, {"ordinal", 2}},
       "\"T\" now repeats: 2nd Tuesday of every month."},
      {"set_task_repeat_monthly",
       {{"weekday", "tuesday"}, {"ordinal", 5}},
       "\"ordinal\" must be between 1 and 4, or omitted for \"last\".",
       true},
      {"set_task_repeat_monthly",
       {{"weekday", "tuesday"}, {"ordinal", 0}},
       "\"ordinal\" must be between 1 and 4, or omitted for \"last\".",
       true},
      {"set_task_repeat_monthly",
       {{"weekday", "tuesday"}, {"ordinal", "first"}},
       "\"ordinal\" must be a whole number",
       true},
      {"set_task_repeat_monthly", {{"weekday", " friday"}}, notADay, true},
      {"set_task_repeat_monthly", {{"weekday", 5}}, "\"weekday\" must be a string", true},
      {"set_task_repeat_monthly", Json::object(), "\"T\" no longer repeats monthly."},
      {"set_task_repeat_weekdays",
       {{"weekdays", {"monday", 3, "MONDAY"}}},
       "\"T\" now repeats: Mon."},
      {"set_task_repeat_weekdays",
       {{"weekdays", {"monday", "tuesday", "wednesday", "thursday", "friday"}}},
       "\"T\" now repeats: Every weekday."},
      {"set_task_repeat_weekdays",
       {{"weekdays", {"sunday", "Saturday"}}},
       "\"T\" now repeats: Weekends."},
      {"set_task_repeat_weekdays", {{"weekdays", {"monday", " friday"}}}, notADay, true},
      {"set_task_repeat_weekdays",
       {{"weekdays", "monday"}},
       "\"weekdays\" must be an array of day names",
       true},
      {"set_task_repeat_weekdays",
       {{"weekdays", Json::array()}},
       "\"T\" no longer repeats on specific weekdays."},
  };
  for (const Case& c : cases) {
    const Reply reply = call(c.tool, with(task.id, c.args));
    EXPECT_EQ(reply.text, c.text) << c.tool << " " << c.args.dump();
    EXPECT_EQ(reply.isError, c.isError) << c.tool << " " << c.args.dump();
  }
  call("set_task_repeat_monthly", with(task.id, {{"weekday", "friday"}, {"ordinal", 1}}));
  EXPECT_EQ(reread(task.id).recurrenceRule, "monthly:1:friday");
  // The source and twelve monthly instances. Nothing written for the earlier patterns is left in
  // the family.
  EXPECT_EQ(family(task.id).size(), 13u);
}

TEST_F(RecurrenceToolsTest, StreaksCountBackFromTodayWithAndWithoutGrace) {
  struct Case {
    QStringList states;  // oldest first, the last one today's
    bool grace;
    const char* text;
  };
  const QStringList sevenDone(7, "completed");
  // A task of today that is still upcoming neither counts nor breaks the streak, so two completed
  // days before it give 2. A missed day ends the count, which leaves just today's 1. With grace
  // on, the miss is stepped over without being counted: seven days before it and one after give 8.
  const Case cases[] = {
      {{"completed", "completed", "upcoming"}, false, "\"T\": 2 days streak."},
      {{"completed", "completed", "completed"}, false, "\"T\": 3 days streak."},
      {{"completed", "missed", "completed"}, false, "\"T\": 1 day streak."},
      {sevenDone + QStringList{"missed", "completed"}, true, "\"T\": 8 days streak."},
      {sevenDone + QStringList{"missed", "completed"}, false, "\"T\": 1 day streak."},
  };
  for (const Case& c : cases) {
    grace(c.grace);
    // The same days must give the same streak whether a series id or a lineage ties them together.
    for (const bool lineage : {false, true}) {
      // Each round uses a new tie, so instances left from earlier rounds on the same days do not
      // join the chain.
      const QStringList ids = series(c.states, newId(), lineage);
      // Asked through the oldest instance, yet the count still runs back from today: the answer
      // belongs to the chain, not to the instance named.
      EXPECT_EQ(call("get_task_streak", with(ids.first())).text, c.text)
          << c.states.join(',').toStdString() << (lineage ? " as a lineage" : " as a series");
    }
  }
  const TaskBlock lone = row("Alone", todayAt(9), todayAt(10));
  EXPECT_EQ(call("get_task_streak", with(lone.id)).text,
            "\"Alone\" is not part of a repeating or duplicated chain.");
}

TEST_F(RecurrenceToolsTest, BestAndCombinedStreaksOverThePlanner) {
  // An empty planner gives two different answers: the best streak reports that there is none,
  // while the combined one is a sum and reports zero.
  EXPECT_EQ(call("get_best_streak").text, "No task has an active streak.");
  EXPECT_EQ(call("get_combined_streak").text,
            "Combined streak: 0 days across every repeating task.");
  series({"completed", "completed", "upcoming"}, "series-1");
  const QStringList lineage = series({"completed", "completed", "upcoming"}, "lineage-1", true);
  // A tie keeps the series.
  EXPECT_EQ(call("get_best_streak").text, "\"T\": 2 days.");
  // Both chains are titled "T" at first, so the answer above cannot tell which one won. Renaming
  // the lineage's oldest instance makes them distinguishable, and the answer stays "T".
  TaskBlock renamed = reread(lineage.first());
  renamed.title = "L";
  save(renamed);
  EXPECT_EQ(call("get_best_streak").text, "\"T\": 2 days.");
  // Completing today's instance lifts the lineage to 3 days against the series' 2. The answer then
  // reads "L", so the title shown is that of the renamed oldest instance.
  TaskBlock today_ = reread(lineage.last());
  today_.state = "completed";
  save(today_);
  EXPECT_EQ(call("get_best_streak").text, "\"L\": 3 days.");
  // The sum of both chains, 3 and 2.
  EXPECT_EQ(call("get_combined_streak").text,
            "Combined streak: 5 days across every repeating task.");
}

TEST_F(RecurrenceToolsTest, WeeklyTargetsBelongToTheSeriesAndCountWholeWeeks) {
  // Monday 26 May to this Tuesday: the week before last, last week and this week.
  const QString seriesId = "weekly";
  QStringList ids;
  // Three completed in the week from 26 May, two in the week from 2 June and none yet in the week
  // from 9 June. The expected numbers below follow from these.
  const std::pair<QDateTime, const char*> instances[] = {
      {onDay(2025, 5, 26, 7), "completed"}, {onDay(2025, 5, 28, 7), "completed"},
      {onDay(2025, 5, 30, 7), "completed"}, {onDay(2025, 6, 2, 7), "completed"},
      {onDay(2025, 6, 5, 7), "completed"},  {onDay(2025, 6, 10, 7), "upcoming"}};
  for (const auto& [start, state] : instances) {
    TaskBlock instance = row("T", start, start.addSecs(1800), state);
    instance.recurrenceId = seriesId;
    save(instance);
    ids << instance.id;
  }
  EXPECT_EQ(call("get_task_weekly_progress", with(ids.last())).text,
            "\"T\" has no weekly target set.");
  // Without a target the streak is simply zero, whereas the progress has nothing to measure
  // against and says that no target is set.
  EXPECT_EQ(call("get_task_weekly_streak", with(ids.last())).text, "\"T\": 0 weeks streak.");
  EXPECT_EQ(call("set_task_weekly_target", with(ids.last(), {{"target", 2}})).text,
            "Weekly target for \"T\" set to 2.");
  // The target was set through the last instance only, but every member of the series must carry
  // it.
  for (const QString& id : ids) EXPECT_EQ(reread(id).weeklyTarget, 2) << id.toStdString();

  EXPECT_EQ(call("get_task_weekly_progress", with(ids.last())).text, "\"T\": 0 of 2 this week.");
  // Any day stands for its whole week: 29 May is a Thursday and picks the week from Monday 26 May.
  // The count is not capped at the target, hence 3 of 2.
  EXPECT_EQ(call("get_task_weekly_progress", with(ids.last(), {{"weekOf", "2025-05-29"}})).text,
            "\"T\": 3 of 2 this week.");
  EXPECT_EQ(call("get_task_weekly_progress", with(ids.last(), {{"weekOf", 3}})).text,
            "\"weekOf\" must be a string");
  EXPECT_EQ(call("get_task_weekly_progress", with(ids.last(), {{"weekOf", ""}})).text,
            "\"weekOf\" is required and must be an ISO 8601 date string");
  // The two finished weeks reached the target with 3 and 2. The current week has none yet but is
  // not over, so it does not break the streak.
  EXPECT_EQ(call("get_task_weekly_streak", with(ids.last())).text, "\"T\": 2 weeks streak.");
  // This is the instance of 5 June. Without it last week has 1 of 2, and the streak falls to zero
  // although the week before still meets the target.
  TaskBlock missed = reread(ids[4]);
  missed.state = "missed";
  save(missed);
  EXPECT_EQ(call("get_task_weekly_streak", with(ids.last())).text, "\"T\": 0 weeks streak.");

  // Cut to 32 bits the first value would become 2, the very target already stored, so the refusal
  // text matters as much as the unchanged target.
  const std::pair<Json, const char*> targetRefusals[] = {
      {4294967298LL, "\"target\" must be between -2147483648 and 2147483647."},
      {-4294967298LL, "\"target\" must be between -2147483648 and 2147483647."},
      {2.5, "\"target\" must be a whole number"}};
  for (const auto& [target, refusal] : targetRefusals) {
    const Reply refused = call("set_task_weekly_target", with(ids.last(), {{"target", target}}));
    EXPECT_EQ(refused.text, refusal) << target.dump();
    EXPECT_EQ(reread(ids.first()).weeklyTarget, 2);
  }
  // Zero clears the target instead of storing it, and again one member, here the first, changes
  // the whole series.
  EXPECT_EQ(call("set_task_weekly_target", with(ids.first(), {{"target", 0}})).text,
            "Cleared the weekly target on \"T\".");
  for (const QString& id : ids) EXPECT_FALSE(reread(id).weeklyTarget) << id.toStdString();
}

TEST_F(RecurrenceToolsTest, ReviewsCompleteTheTaskAndSpaceTheNextOne) {
  struct Case {
    const char* grade;
    int days;
    double ease;
  };
  // A first review starts from an ease of 2.5. "good" keeps it, "easy" adds 0.15, "hard" takes off
  // 0.15 and "again" 0.2. The two good grades bring the task back after 3 days, the two poor ones
  // after 1.
  const Case cases[] = {{"good", 3, 2.5}, {"easy", 3, 2.65}, {"again", 1, 2.3}, {"hard", 1, 2.35}};
  for (const Case& c : cases) {
    const TaskBlock task = row("T", todayAt(8), todayAt(8, 30));
    const Reply reply = call("review_task", with(task.id, {{"grade", c.grade}}));
    const QString next = idIn(reply.text);
    // The next review starts at 10:15 on its day, not at the reviewed task's own 8:00.
    const QDateTime due = todayAt(10, 15, c.days);
    EXPECT_EQ(reply.text, QStringLiteral("\"T\" reviewed (%1) — next on %2  [%3].")
                              .arg(c.grade, due.toString("MMM d, yyyy"), next));
    EXPECT_EQ(reread(task.id).state, "completed") << c.grade;
    EXPECT_EQ(reread(next).start, due) << c.grade;
    EXPECT_EQ(reread(next).adaptiveIntervalDays, c.days) << c.grade;
    // Compared with a tolerance because the ease is a floating-point number. A missing one counts
    // as 0 and fails the check.
    EXPECT_NEAR(reread(next).adaptiveEaseFactor.value_or(0), c.ease, 1e-9) << c.grade;
    // Two grades that give the same day would otherwise share a slot.
    ASSERT_TRUE(repository()->trash().deleteBlock(next));
  }
  const TaskBlock task = row("R", todayAt(8), todayAt(8, 30));
  // Unlike day names, grades are matched exactly, so the capital letter alone is enough for a
  // refusal.
  for (const char* grade : {"Good", "great"}) {
    const Reply refused = call("review_task", with(task.id, {{"grade", grade}}));
    EXPECT_EQ(refused.text, "\"grade\" must be one of: again, hard, good, easy") << grade;
    EXPECT_TRUE(refused.isError);
  }
  EXPECT_EQ(call("review_task", with(task.id)).text,
            "\"grade\" is required and must be a non-empty string");
  // Reviewing completes a task, so this shows that the refused grades left it alone.
  EXPECT_EQ(reread(task.id).state, "upcoming");

  // Creates a task with an interval of 3 days and an ease of 2.65, so that switching the review on
  // can be seen to put both back to their starting values, 1 and 2.5.
  const QString next = idIn(call("review_task", with(task.id, {{"grade", "easy"}})).text);
  EXPECT_EQ(call("enable_adaptive_review", with(next)).text, "Spaced review is on for \"R\".");
  EXPECT_EQ(reread(next).adaptiveIntervalDays, 1);
  EXPECT_EQ(reread(next).adaptiveEaseFactor, 2.5);
  EXPECT_EQ(call("disable_adaptive_review", with(next)).text, "Spaced review is off for \"R\".");
  // Switching off removes both values instead of setting them to zero, so the task no longer
  // carries any review schedule.
  EXPECT_FALSE(reread(next).adaptiveIntervalDays);
  EXPECT_FALSE(reread(next).adaptiveEaseFactor);
}

}  // namespace
}  // namespace nolvex
