// The insights tools: stored files and detaching them, and the figures of the user's own tasks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUuid>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "mcp/TarpinTools.h"
#include "models/page/PageLayout.h"
#include "models/task/CompletedSegment.h"
#include "models/task/FreshTask.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "platform/AppFolders.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {
namespace {

// Local 2025-06-10 (the fixture's today) moved by whole days, at hour:minute:second.
QDateTime insightDay(int daysFromToday, int hour, int minute = 0, int second = 0) {
  return QDateTime(QDate(2025, 6, 10).addDays(daysFromToday), QTime(hour, minute, second));
}

// Most tests here write a row, change its fields in memory and save it again, which gives full
// control over states, segments and history that the ordinary tools would set themselves.
class InsightsToolsTest : public testing::ToolFixture {
 protected:
  // A timeline task written directly, outside the undo history.
  TaskBlock row(const QDateTime& start, const QDateTime& end, const QString& state = "upcoming",
                const QString& title = "T", const QString& lane = "default") {
    // Each row gets a fresh id, so several tasks may share a title and a time. The task is also
    // stamped as made at its own start, not at the moment the test runs.
    TaskBlock task = freshTask({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                .start = start,
                                .end = end,
                                .trackId = lane,
                                .at = start});
    task.title = title;
    task.state = state;
    save(task);
    return task;
  }
  // An upsert by id, so saving a changed copy replaces the row instead of adding a second one.
  void save(const TaskBlock& task) { EXPECT_TRUE(db().upsertBlock(task.toCompanion())); }
  void sharedLane() {
    Track lane;
    lane.id = "team";
    lane.name = "Team";
    lane.position = 5;
    lane.createdAt = insightDay(-30, 8);
    // The cospace id is what sets this lane apart as shared. Without it, tasks on "team" would
    // count among the user's own figures.
    lane.cospaceId = QStringLiteral("space-1");
    ASSERT_TRUE(db().upsertTrack(lane.toCompanion()));
  }
  QString file(const QString& name) {
    // A real file on disk inside the fixture's folder, needed because the listing marks paths that
    // do not exist. The file is closed on return, so a caller may remove it at once.
    const QString path = QDir(root()).filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("data");
    return path;
  }
};

TEST_F(InsightsToolsTest, TheFamilyStandsBetweenContentAndSettingsWithItsSchemasAndHints) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  const QStringList family = {
      "list_stored_files",   "detach_file",        "get_insights",
      "get_task_progress",   "get_scheduled_load", "get_chronically_pushed_tasks",
      "get_weekday_pattern", "get_on_this_day",    "get_daily_activity"};
  const qsizetype first = names.indexOf(family.front());
  // Compares a slice of the full list, so the nine tools must stand together and in this order. A
  // tool added in between fails the test until it is named here.
  ASSERT_EQ(names.mid(first, family.size()), family);
  EXPECT_LT(names.indexOf("get_outbound_links"), first);
  EXPECT_EQ(names.indexOf("get_settings"), first + family.size());

  const auto tool = [&](const QString& name) { return tools[names.indexOf(name)]; };
  for (const QString& name : family) {
    const Json hints = tool(name).toJson()["annotations"];
    // Every tool of the family only reads, apart from detach_file, which must also carry the
    // destructive hint checked below.
    EXPECT_EQ(hints["readOnlyHint"], name != "detach_file") << name.toStdString();
  }
  EXPECT_EQ(tool("detach_file").toJson()["annotations"]["destructiveHint"], true);
  // The schema is compared as text, so the order of its keys counts as well as their content. Both
  // arguments of detach_file are required, while "days" is optional and its schema has no
  // "required" entry at all.
  EXPECT_EQ(tool("detach_file").inputSchema.dump(),
            R"({"type":"object","properties":{"blockId":{"type":"string","description":)"
            R"("The task id, from list_stored_files."},"path":{"type":"string","description":)"
            R"("The stored path, from list_stored_files."}},"required":["blockId","path"]})");
  EXPECT_EQ(tool("get_daily_activity").inputSchema.dump(),
            R"({"type":"object","properties":{"days":{"type":"integer","description":)"
            R"("How many days back to include. Defaults to 28."}}})");
}

TEST_F(InsightsToolsTest, AnEmptyPlannerAnswersItsEmptySentences) {
  EXPECT_EQ(call("get_insights").text,
            "Focused: 0s total, 0s today.\nConsistency: not enough resolved tasks yet.\n"
            "Streak-earning completions: 0.");
  EXPECT_EQ(call("list_stored_files").text, "No files stored.");
  EXPECT_EQ(call("get_chronically_pushed_tasks").text, "Nothing chronically pushed.");
  EXPECT_EQ(call("get_on_this_day").text, "Nothing from this day in previous weeks or years.");
  // Without a "day" the load is that of the fixture's today.
  EXPECT_EQ(call("get_scheduled_load").text, "Jun 10, 2025: 0s scheduled.");
}

TEST_F(InsightsToolsTest, DailyActivityCoversOneDayToAYearEndingToday) {
  const QStringList month = call("get_daily_activity").text.split('\n');
  // Today is one of the 28 days, so the list begins 27 days back: 18 days from May 14 to 31 and 10
  // in June.
  ASSERT_EQ(month.size(), 28);
  EXPECT_EQ(month.front(), "May 14, 2025: 0 completed, 0s focused");
  EXPECT_EQ(month.back(), "Jun 10, 2025: 0 completed, 0s focused");
  EXPECT_EQ(call("get_daily_activity", {{"days", 1}}).text,
            "Jun 10, 2025: 0 completed, 0s focused");
  // The number may arrive as text, and 366 is the highest value allowed. 365 newlines make 366
  // lines.
  EXPECT_EQ(call("get_daily_activity", {{"days", "366"}}).text.count('\n'), 365);

  // 4294967297 is 2 to the power 32 plus 1. Cut down to 32 bits it would become 1 and pass, so the
  // upper limit has to be checked on the full value.
  const struct {
    Json days;
    const char* refusal;
  } refused[] = {
      {0, "\"days\" must be at least 1"},       {-3, "\"days\" must be at least 1"},
      {367, "\"days\" must be at most 366"},    {4294967297LL, "\"days\" must be at most 366"},
      {2.5, "\"days\" must be a whole number"},
  };
  for (const auto& c : refused) {
    const Reply reply = call("get_daily_activity", {{"days", c.days}});
    EXPECT_TRUE(reply.isError) << c.days;
    EXPECT_EQ(reply.text, c.refusal) << c.days;
  }

  // Finished but without any segment of worked time, so it adds to the completed count and nothing
  // to the focused time.
  row(insightDay(0, 8), insightDay(0, 9), "completed");
  TaskBlock worked = row(insightDay(-1, 9), insightDay(-1, 10), "completed");
  // The segment runs half an hour past the planned end at 10:00. The expected 1h 30m shows that
  // focus is taken from the segments, not from the planned hour.
  worked.completedSegmentsJson =
      encodeCompletedSegments({{insightDay(-1, 9), insightDay(-1, 10, 30)}});
  save(worked);
  EXPECT_EQ(call("get_daily_activity", {{"days", 2}}).text,
            "Jun 9, 2025: 1 completed, 1h 30m focused\nJun 10, 2025: 1 completed, 0s focused");
}

TEST_F(InsightsToolsTest, InsightsReportEveryFigureOfTheUsersOwnTasks) {
  sharedLane();
  TaskBlock done = row(insightDay(0, 8), insightDay(0, 9), "completed", "Write");
  done.completedSegmentsJson = encodeCompletedSegments({{insightDay(0, 8), insightDay(0, 9)}});
  done.streakGroupId = QStringLiteral("streak-1");
  done.historyJson =
      encodeHistory({{insightDay(0, 9), HistoryEventType::completed, QStringLiteral("09:00")}});
  save(done);
  // Still open, so it stays out of the consistency figure but counts in the lane line, where one
  // of today's two tasks is done: "1/2".
  row(insightDay(0, 11), insightDay(0, 12), "upcoming", "Later");
  row(insightDay(-2, 9), insightDay(-2, 10), "missed", "Skipped");
  row(insightDay(-3, 9), insightDay(-3, 10), "missed", "Skipped too");
  // A task on a shared lane counts in none of the user's own figures.
  // It is still the task finished last, a figure over every live task.
  TaskBlock team = row(insightDay(0, 9, 30), insightDay(0, 10), "completed", "Team", "team");
  // Two and a half hours of work on the shared lane. Were they counted, the focus total would read
  // 3h 30m instead of 1h.
  team.completedSegmentsJson = encodeCompletedSegments({{insightDay(0, 9, 30), insightDay(0, 12)}});
  save(team);

  // Consistency is one completed task out of three resolved ones, as two were missed: 33%.
  // Counting the shared task would make it two of four, or 50%.
  EXPECT_EQ(call("get_insights").text.toStdString(),
            QStringLiteral("Focused: 1h total, 1h today.\n"
                           "Consistency (last 30 days): 33%.\n"
                           "Streak-earning completions: 1.\n"
                           "Best focus day: Jun 10, 2025 (1h).\n"
                           "Last completed: \"Team\"  [%1].\n"
                           "Today by lane:\n"
                           "  Lane 1: 1/2")
                .arg(team.id)
                .toStdString());
}

TEST_F(InsightsToolsTest, ScheduledLoadCountsEachDaysShareAndMarksMoreThanTenHours) {
  sharedLane();
  // 22:00 to 02:00 gives two hours to each day it touches.
  row(QDateTime(QDate(2026, 8, 16), QTime(22, 0)), QDateTime(QDate(2026, 8, 17), QTime(2, 0)));
  EXPECT_EQ(call("get_scheduled_load", {{"day", "2026-08-16"}}).text,
            "Aug 16, 2026: 2h scheduled.");
  // Eight hours on top of the two left over from the night before make exactly ten. The next two
  // rows, one on the shared lane and one cancelled, must add nothing.
  row(QDateTime(QDate(2026, 8, 17), QTime(9, 0)), QDateTime(QDate(2026, 8, 17), QTime(17, 0)));
  row(QDateTime(QDate(2026, 8, 17), QTime(9, 0)), QDateTime(QDate(2026, 8, 17), QTime(20, 0)),
      "upcoming", "Team", "team");
  row(QDateTime(QDate(2026, 8, 17), QTime(18, 0)), QDateTime(QDate(2026, 8, 17), QTime(20, 0)),
      "cancelled");
  // The time of day in the argument is ignored and the whole day is measured. Exactly ten hours is
  // not yet too much, so the line has no mark.
  EXPECT_EQ(call("get_scheduled_load", {{"day", "2026-08-17T15:00:00"}}).text,
            "Aug 17, 2026: 10h scheduled.");
  // One second more tips the day over the limit. The rounded text still says "10h", which shows
  // that the mark is decided on the exact length. The spaces around the date are trimmed.
  row(QDateTime(QDate(2026, 8, 17), QTime(23, 0)), QDateTime(QDate(2026, 8, 17), QTime(23, 0, 1)));
  EXPECT_EQ(call("get_scheduled_load", {{"day", " 2026-08-17 "}}).text,
            "Aug 17, 2026: 10h scheduled — overcommitted.");

  const struct {
    Json day;
    const char* refusal;
  } refused[] = {
      {"", "\"day\" is required and must be an ISO 8601 date string"},
      {"  ", "\"day\" is required and must be an ISO 8601 date string"},
      {5, "\"day\" must be a string"},
      {"Monday", "\"day\" is not a readable date. Use ISO 8601, e.g. 2026-08-17T09:00:00."},
  };
  // Blank text counts as missing, a number is refused for its type, and a word that is no date
  // gets a hint about the format.
  for (const auto& c : refused) {
    const Reply reply = call("get_scheduled_load", {{"day", c.day}});
    EXPECT_TRUE(reply.isError) << c.day;
    EXPECT_EQ(reply.text, c.refusal) << c.day;
  }
}

TEST_F(InsightsToolsTest, StoredFilesAreListedMarkedWhenMissingAndDetachedOnlyFromTheirOwnTask) {
  // The three files cover an attachment that exists, one removed from disk below and a voice note.
  // The clip path further down points at a file that was never made.
  const QString kept = file("kept.pdf");
  const QString gone = file("gone.pdf");
  const QString voice = file("voice.m4a");
  TaskBlock trip = row(insightDay(0, 9), insightDay(0, 10), "upcoming", " Trip ");
  trip.attachmentsJson = dumpJson(Json::array({toUtf8(kept), toUtf8(gone)}));
  trip.voiceNotePath = voice;
  save(trip);
  TaskBlock page = row(insightDay(-1, 9), insightDay(-1, 10), "upcoming", "");
  PageBlock clip;
  clip.id = "clip-1";
  clip.kind = PageBlockKind::voiceClip;
  // A voice clip on a page keeps its file path in the block's links, so the listing has to look
  // inside the page layout as well as at the task's own fields.
  clip.links = {QStringLiteral("/nowhere/clip.m4a")};
  PageLayout layout;
  layout.blocks = {clip};
  page.pageBlocksJson = layout.encode();
  save(page);
  ASSERT_TRUE(QFile::remove(gone));

  EXPECT_EQ(call("list_stored_files").text,
            QStringLiteral("File: %1 — on \"Trip\"  [%3]\n"
                           "File: %2 — on \"Trip\" (missing)  [%3]\n"
                           "Voice note: %4 — on \"Trip\"  [%3]\n"
                           "Voice note: /nowhere/clip.m4a — on \"Untitled task\" (missing)  [%5]")
                .arg(kept, gone, trip.id, voice, page.id));

  // The path is real and stored, but on the other task. Task and path must match together, or one
  // task's id could be used to strip a file from another.
  const Reply elsewhere =
      call("detach_file", {{"blockId", toUtf8(page.id)}, {"path", toUtf8(kept)}});
  EXPECT_TRUE(elsewhere.isError);
  EXPECT_EQ(elsewhere.text,
            "No stored file at that path on that task. Use list_stored_files to find one.");

  EXPECT_EQ(
      call("detach_file", {{"blockId", toUtf8(trip.id)}, {"path", toUtf8(" " + kept + " ")}}).text,
      "Detached file from \"Trip\".");
  // Only the reference is dropped from the task. The missing file's entry stays, and the detached
  // file itself remains on disk.
  EXPECT_EQ(TaskBlockX::attachments(reread(trip.id)), QStringList{gone});
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_EQ(call("detach_file", {{"blockId", toUtf8(trip.id)}, {"path", toUtf8(voice)}}).text,
            "Detached voice note from \"Trip\".");
  EXPECT_EQ(reread(trip.id).voiceNotePath, std::nullopt);

  // A clip block loses its file but keeps its place on the page.
  EXPECT_EQ(call("detach_file", {{"blockId", toUtf8(page.id)}, {"path", "/nowhere/clip.m4a"}}).text,
            "Detached voice note from \"Untitled task\".");
  // Decoding the stored page shows the block still there under its own id, now without a file to
  // list.
  const PageLayout after = PageLayout::decode(reread(page.id).pageBlocksJson).value();
  ASSERT_EQ(after.blocks.size(), 1);
  EXPECT_EQ(after.blocks.front().id, "clip-1");
  EXPECT_EQ(call("list_stored_files").text,
            QStringLiteral("File: %1 — on \"Trip\" (missing)  [%2]").arg(gone, trip.id));
}

TEST_F(InsightsToolsTest, ProgressWeekdaysAndPushedTasksAreWordedFromTheirFigures) {
  // Two pieces of one split task, planned an hour in all and worked ninety minutes.
  TaskBlock first = row(insightDay(0, 9), insightDay(0, 9, 30), "completed", "T");
  // Planned for 30 minutes and worked for 60. With the second piece, planned and worked for 30,
  // that is 90 minutes on a plan of 60, and the 150% is capped at 100%.
  first.completedSegmentsJson = encodeCompletedSegments({{insightDay(0, 9), insightDay(0, 10)}});
  save(first);
  TaskBlock second = row(insightDay(0, 11), insightDay(0, 11, 30), "upcoming", "T ");
  // Links the second piece to the first, so asking about either one should take both into account.
  second.rootTaskId = first.id;
  second.completedSegmentsJson =
      encodeCompletedSegments({{insightDay(0, 11), insightDay(0, 11, 30)}});
  save(second);
  EXPECT_EQ(call("get_task_progress", {{"id", toUtf8(second.id)}}).text, "\"T \": 100% done.");
  // An eighth of the plan worked is rounded half away from zero.
  TaskBlock eighth = row(insightDay(1, 9), insightDay(1, 17), "upcoming", "Long");
  // One hour worked of eight planned is 12.5%, shown as 13%.
  eighth.completedSegmentsJson = encodeCompletedSegments({{insightDay(1, 9), insightDay(1, 10)}});
  save(eighth);
  EXPECT_EQ(call("get_task_progress", {{"id", toUtf8(eighth.id)}}).text, "\"Long\": 13% done.");
  EXPECT_EQ(call("get_task_progress", {{"id", "nope"}}).text,
            "No task with id \"nope\". Use list_tasks or search_tasks to find one.");

  // 2025-06-09 is a Monday.
  const TaskBlock monday = row(insightDay(-1, 9), insightDay(-1, 10), "completed", "Run");
  // The one finished run fell on a Monday. Days without any run show 0% instead of being left out,
  // so there are seven entries in each answer.
  EXPECT_EQ(call("get_weekday_pattern", {{"id", toUtf8(monday.id)}}).text,
            "Mon: 100%, Tue: 0%, Wed: 0%, Thu: 0%, Fri: 0%, Sat: 0%, Sun: 0%");

  // Replaces the task's history with the given number of move events, a minute apart, and saves
  // it. It works on a copy and returns it, so the caller keeps the id.
  const auto movedTimes = [&](TaskBlock task, int times) {
    QList<HistoryEvent> events;
    for (int i = 0; i < times; ++i)
      events << HistoryEvent{insightDay(-1, 8, i), HistoryEventType::moved, QStringLiteral("x")};
    task.historyJson = encodeHistory(events);
    save(task);
    return task;
  };
  // Five moves are enough for the default threshold and one is not, so only "Often" is listed at
  // first. A missed task still counts as pushed.
  const TaskBlock often =
      movedTimes(row(insightDay(2, 9), insightDay(2, 10), "missed", " Often "), 5);
  const TaskBlock once = movedTimes(row(insightDay(2, 11), insightDay(2, 12), "upcoming", ""), 1);
  movedTimes(row(insightDay(2, 13), insightDay(2, 14), "completed", "Done"), 9);
  movedTimes(row(insightDay(2, 15), insightDay(2, 16), "cancelled", "Dropped"), 9);
  // The finished and the cancelled task were moved nine times each and would head the list, but
  // neither is still waiting to be done.
  EXPECT_EQ(call("get_chronically_pushed_tasks").text,
            QStringLiteral("Often — 5 reschedules  [%1]").arg(often.id));
  // A threshold of 0 lets in tasks with fewer moves, the most moved first. The list is at least
  // three lines long because open tasks from earlier in the test come along.
  const QStringList all = call("get_chronically_pushed_tasks", {{"threshold", 0}}).text.split('\n');
  ASSERT_GE(all.size(), 3);
  EXPECT_EQ(all[0], QStringLiteral("Often — 5 reschedules  [%1]").arg(often.id));
  EXPECT_EQ(all[1], QStringLiteral("(untitled) — 1 reschedules  [%1]").arg(once.id));
  for (const QString& line : all)
    EXPECT_FALSE(line.startsWith("Done") || line.startsWith("Dropped"));
  // A threshold past the int range lists nothing rather than wrapping round to a small one.
  EXPECT_EQ(call("get_chronically_pushed_tasks", {{"threshold", 4294967297LL}}).text,
            "Nothing chronically pushed.");
  // Cut to 32 bits this value would be 0. It is simply below every count, so the list is as long
  // as with a threshold of 0.
  EXPECT_EQ(call("get_chronically_pushed_tasks", {{"threshold", -4294967296LL}}).text.count('\n'),
            all.size() - 1);
}

TEST_F(InsightsToolsTest, OnThisDayLooksBackWholeWeeksAndYears) {
  // 14 days back is May 27, two whole weeks, and is listed. 8 days back is not a multiple of seven
  // and is left out.
  row(insightDay(-14, 9), insightDay(-14, 10), "completed", " Swim ");
  row(insightDay(-8, 9), insightDay(-8, 10), "completed", "Not a whole week");
  row(QDateTime(QDate(2024, 6, 10), QTime(8, 0)), QDateTime(QDate(2024, 6, 10), QTime(9, 0)),
      "completed", "");
  // Jun 10, 2024 lies 365 days back, which is 52 weeks and a day, so it can match only as the same
  // date a year earlier. The nearer day comes first.
  EXPECT_EQ(call("get_on_this_day").text, "Swim — May 27, 2025\n(untitled) — Jun 10, 2024");
}

}  // namespace
}  // namespace nolvex
