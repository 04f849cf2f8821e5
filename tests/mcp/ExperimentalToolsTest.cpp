// The experimental tools: the energy order of the rest of today, the time capsule, and challenge
// packs in and out.

#include <gtest/gtest.h>

#include <QStringList>
#include <QUuid>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "mcp/TarpinTools.h"
#include "models/task/FreshTask.h"
#include "models/task/TaskBlockX.h"
#include "platform/AppFolders.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

// Local 2025-06-10 (the fixture's today, at 10:15) moved by whole days, at hour:minute:second.
QDateTime labDay(int daysFromToday, int hour, int minute = 0, int second = 0) {
  // addDays carries over the end of a month: -31 gives May 10 and -40 gives May 1, the dates that
  // the capsule replies print.
  return QDateTime(QDate(2025, 6, 10).addDays(daysFromToday), QTime(hour, minute, second));
}

// Adds helpers that seed tasks and build pack texts. Since seeding stays out of the undo history,
// a change in undoCount() comes from the tool calls under test.
class ExperimentalToolsTest : public testing::ToolFixture {
 protected:
  // A timeline task written directly, outside the undo history.
  TaskBlock row(const QDateTime& start, const QDateTime& end, const QString& state = "upcoming",
                const QString& title = "T", const QString& id = {}) {
    // An empty id gets a fresh UUID, so repeated calls add rows. Passing an id lets a test choose
    // one that a client could also send as a number.
    TaskBlock task =
        freshTask({.id = id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : id,
                   .start = start,
                   .end = end,
                   .trackId = "default",
                   .at = start});
    task.title = title;
    task.state = state;
    // The returned task is the value that was written, not one read back, so tests can keep it as
    // the state before a tool call and use reread() for the state after.
    EXPECT_TRUE(db().upsertBlock(task.toCompanion()));
    return task;
  }
  // Finished tasks in earlier days, all started at the hour.
  void completionsAt(int hour, int count) {
    // Uses one day per task, from yesterday back to count days ago. Each call adds new rows, so a
    // call with 7 and then one with 8 leave 15.
    for (int i = 1; i <= count; ++i) row(labDay(-i, hour), labDay(-i, hour, 30), "completed");
  }
  // Tasks in the trash are left out, which the trash test relies on when it expects an empty
  // result.
  TaskBlocks liveTasks() { return db().getAllBlocks().value(); }
  // Keys in more are copied over the entry last, so they add optional fields such as "at" or
  // "minutes" and would replace the day or title if they used those names.
  static Json packDay(qint64 day, const char* title, Json more = Json::object()) {
    Json entry = {{"day", day}, {"title", title}};
    for (const auto& [key, value] : more.items()) entry[key] = value;
    return entry;
  }
  // The name is fixed to "Pack", which the import replies quote.
  static std::string packText(const Json& days) {
    return Json{{"tarpinPack", 1}, {"name", "Pack"}, {"days", days}}.dump();
  }
};

TEST_F(ExperimentalToolsTest,
       TheFamilyFollowsTheHabitsAndPrecedesTheInsightsWithItsSchemasAndHints) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  const QStringList family = {"suggest_energy_order",
                              "apply_energy_order",
                              "get_time_capsule_candidates",
                              "revive_from_capsule",
                              "dismiss_time_capsule_candidate",
                              "import_challenge_pack",
                              "build_pack_from"};
  const qsizetype first = names.indexOf(family.front());
  // Has to stop the test on failure, because the lookups below index tools by the position of
  // these names and would get -1 for an absent one.
  ASSERT_EQ(names.mid(first, family.size()), family);
  // After the content and habits families, whatever stands between them.
  EXPECT_LT(names.indexOf("get_outbound_links"), first);
  EXPECT_LT(names.indexOf("reset_hero_layout"), first);
  // The next tool must follow directly, so a tool added to this family has to be added to the list
  // above as well.
  EXPECT_EQ(names.indexOf("list_stored_files"), first + family.size());

  const auto tool = [&](const QString& name) { return tools[names.indexOf(name)]; };
  for (const QString& name : family) {
    // These three tools just report. The other four write, and a client may rely on the hint when
    // it decides whether to ask before a call.
    const bool reads = name == "suggest_energy_order" || name == "build_pack_from" ||
                       name == "get_time_capsule_candidates";
    EXPECT_EQ(tool(name).toJson()["annotations"]["readOnlyHint"], reads) << name.toStdString();
  }
  // The exact text fixes the key order and the descriptions too. The pack's description is
  // optional, so it does not appear among the required fields.
  EXPECT_EQ(tool("build_pack_from").inputSchema.dump(),
            R"({"type":"object","properties":{"ids":{"type":"array","items":{"type":"string"},)"
            R"("description":"The task ids to include, in any order — they are re-sorted by )"
            R"(time."},"name":{"type":"string","description":"What to call the pack."},)"
            R"("description":{"type":"string","description":"Optional one-line summary."}},)"
            R"("required":["ids","name"]})");
  EXPECT_EQ(tool("import_challenge_pack").inputSchema["required"].dump(), R"(["pack","from"])");
}

TEST_F(ExperimentalToolsTest, EnergyOrderNeedsEightCompletionsAndAppliesAsOneUndoStep) {
  const TaskBlock light = row(labDay(0, 11), labDay(0, 12), "upcoming", "Light");
  TaskBlock heavy = row(labDay(0, 15), labDay(0, 16), "upcoming", "Heavy");
  heavy.highFocus = true;
  // row() has already stored the task without the focus flag, so it is written again under the
  // same id.
  ASSERT_TRUE(db().upsertBlock(heavy.toCompanion()));
  completionsAt(11, 7);

  EXPECT_EQ(call("suggest_energy_order").text,
            "No suggestions — either not enough history yet, or today is already in a good "
            "order.");
  // Taken after seeding, as the base for both checks: no new step when nothing moves, and one step
  // for the real reorder.
  const int steps = undo().undoCount();
  EXPECT_EQ(call("apply_energy_order").text, "Nothing to reorder.");
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_EQ(reread(light.id).start, light.start);

  // With an eighth finished task at 11:00, the heavy task takes that hour.
  completionsAt(11, 8);
  // The two tasks trade slots: Heavy goes to 11:00, the hour of the finished tasks, and Light gets
  // the 15:00 that Heavy leaves.
  EXPECT_EQ(call("suggest_energy_order").text,
            QStringLiteral("Heavy: 15:00 → 11:00  [%1]\nLight: 11:00 → 15:00  [%2]")
                .arg(heavy.id, light.id));
  EXPECT_EQ(call("apply_energy_order").text, "Reordered 2 tasks.");
  EXPECT_EQ(reread(heavy.id).start, labDay(0, 11));
  EXPECT_EQ(reread(light.id).start, labDay(0, 15));
  // Stops here on failure, since the undo below would otherwise take back something other than the
  // reorder.
  ASSERT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, "Reorder by energy");

  ASSERT_TRUE(undo().undo());
  // light and heavy still hold the values from before the swap, so they serve as the expected
  // result of the undo.
  for (const TaskBlock& before : {light, heavy}) {
    const TaskBlock after = reread(before.id);
    EXPECT_EQ(after.start, before.start);
    EXPECT_EQ(after.end, before.end);
    EXPECT_EQ(after.trackId, before.trackId);
  }
}

TEST_F(ExperimentalToolsTest, TheCapsuleOffersTasksLapsedAMonthOnceUntilRevivedOrDismissed) {
  EXPECT_EQ(call("get_time_capsule_candidates").text, "Nothing to resurface.");
  // Four tasks probe the rules: missed 31 days ago and cancelled 40 days ago are offered, while
  // one missed 29 days ago is too recent and a completed one does not qualify at any age tried
  // here. Day 30 itself is not pinned.
  const TaskBlock old = row(labDay(-31, 9), labDay(-31, 10), "missed", " Call Ana ");
  const TaskBlock dropped = row(labDay(-40, 9), labDay(-40, 10), "cancelled", "");
  row(labDay(-29, 9), labDay(-29, 10), "missed", "Too recent");
  row(labDay(-45, 9), labDay(-45, 10), "completed", "Done");
  // The later task comes first. Titles are trimmed for display, and an empty one is shown as
  // untitled.
  EXPECT_EQ(
      call("get_time_capsule_candidates").text,
      QStringLiteral("Call Ana — last May 10, 2025  [%1]\n(untitled) — last May 1, 2025  [%2]")
          .arg(old.id, dropped.id));

  EXPECT_EQ(call("dismiss_time_capsule_candidate", {{"id", toUtf8(dropped.id)}}).text,
            "Dismissed.");
  EXPECT_EQ(call("get_time_capsule_candidates").text,
            QStringLiteral("Call Ana — last May 10, 2025  [%1]").arg(old.id));

  // Taken after the dismissal, so the difference measured below belongs to the revival alone.
  const int steps = undo().undoCount();
  const Reply revived = call("revive_from_capsule", {{"id", toUtf8(old.id)}});
  const TaskBlocks tasks = liveTasks();
  // A revival adds a new task and keeps the old one, so the copy is found by the same title under
  // another id. The title is carried over with its outer spaces, unlike in the candidate list.
  const auto copy = std::find_if(tasks.begin(), tasks.end(), [&](const TaskBlock& task) {
    return task.id != old.id && task.title == old.title;
  });
  // Guards the uses of copy below, which must not dereference the end iterator.
  ASSERT_NE(copy, tasks.end());
  EXPECT_EQ(revived.text,
            QStringLiteral("Revived \" Call Ana \", scheduled now  [%1].").arg(copy->id));
  // The copy starts at the fixture's present time, 10:15, and lasts 3600 seconds, as long as the
  // original.
  EXPECT_EQ(copy->start, labDay(0, 10, 15));
  EXPECT_EQ(copy->start.secsTo(copy->end), 3600);
  // The original is read again because old was filled before the revival ran.
  EXPECT_EQ(copy->streakGroupId, reread(old.id).streakGroupId);
  // Both candidates are now settled, one by revival and one by dismissal, so neither is offered
  // again.
  EXPECT_EQ(call("get_time_capsule_candidates").text, "Nothing to resurface.");
  // Marking and copying undo together.
  EXPECT_EQ(undo().undoCount(), steps + 1);

  // Unknown ids: a dismissal changes nothing, a revival is refused.
  EXPECT_EQ(call("dismiss_time_capsule_candidate", {{"id", "x"}}).text, "Dismissed.");
  const Reply unknown = call("revive_from_capsule", {{"id", "x"}});
  EXPECT_TRUE(unknown.isError);
  EXPECT_EQ(unknown.text, "No task with id \"x\".");
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(liveTasks().size(), tasks.size());
}

TEST_F(ExperimentalToolsTest, AReviveOfATaskInTheTrashIsRefusedWithoutWriting) {
  TaskBlock binned = row(labDay(-31, 9), labDay(-31, 10), "missed", "Binned");
  binned.deleted = true;
  ASSERT_TRUE(db().upsertBlock(binned.toCompanion()));
  const Reply reply = call("revive_from_capsule", {{"id", toUtf8(binned.id)}});
  EXPECT_TRUE(reply.isError);
  // The refusal is an answer the tool chose to give, and must not be reported as an internal
  // failure.
  EXPECT_FALSE(reply.internalError);
  EXPECT_EQ(reply.text, "\"Binned\" is in the trash. Restore it before reviving it.");
  // The history must be unchanged, so the refusal has to come before the original is marked as
  // revived.
  EXPECT_EQ(reread(binned.id).historyJson, binned.historyJson);
  EXPECT_TRUE(liveTasks().empty());
}

TEST_F(ExperimentalToolsTest, UnreadablePacksAreRefusedBeforeTheStartDate) {
  // The packs fail in different ways: not an object, not JSON, a name that is a number, a day that
  // is a string, and an empty title.
  for (const char* pack : {"[]", "hello", R"({"tarpinPack":1,"name":5,"days":[]})",
                           R"({"tarpinPack":1,"name":"P","days":[{"day":"one","title":"a"}]})",
                           R"({"tarpinPack":1,"name":"P","days":[{"day":0,"title":""}]})"}) {
    // Each pack is tried with a good date, a bad one and null. The reply must be the same for the
    // three, which shows that the pack is read before the date.
    for (const Json& from : {Json("2026-08-17"), Json("not a date"), Json()}) {
      const Reply reply = call("import_challenge_pack", {{"pack", pack}, {"from", from}});
      EXPECT_TRUE(reply.isError) << pack;
      EXPECT_EQ(reply.text, "That is not a readable challenge pack.") << pack << " " << from;
    }
  }
  const std::string good = packText(Json::array({packDay(0, "Read")}));
  EXPECT_EQ(call("import_challenge_pack", {{"pack", good}, {"from", "soon"}}).text,
            "\"from\" is not a readable date. Use ISO 8601, e.g. 2026-08-17T09:00:00.");
  // An absent date gets its own message, different from the one for a date that cannot be read.
  EXPECT_EQ(call("import_challenge_pack", {{"pack", good}}).text,
            "\"from\" is required and must be an ISO 8601 date string");
  EXPECT_TRUE(liveTasks().empty());
}

TEST_F(ExperimentalToolsTest, APackIsLaidFromTheStartDayAsOneStreakInOneUndoStep) {
  const std::string pack = packText(Json::array(
      {packDay(2, "Chapter 3"), packDay(0, "Chapter 1", {{"at", 540}, {"steps", {"Skim"}}}),
       packDay(5, "Long day", {{"minutes", 1440}})}));
  const int steps = undo().undoCount();
  // The days in the pack are out of order on purpose. The reply counts entries, so it says 3
  // although the offsets 0 to 5 span six calendar days.
  EXPECT_EQ(call("import_challenge_pack", {{"pack", pack}, {"from", "2026-08-17T07:30:00"}}).text,
            "Imported \"Pack\": 3 days starting Aug 17, 2026.");
  EXPECT_EQ(undo().undoCount(), steps + 1);

  TaskBlocks laid = liveTasks();
  ASSERT_EQ(laid.size(), 3u);
  // Expects a title that is in laid, as the result of the search is dereferenced without a check.
  const auto titled = [&](const QString& title) {
    return *std::find_if(laid.begin(), laid.end(),
                         [&](const TaskBlock& task) { return task.title == title; });
  };
  // A day with its own time of day starts then; one without takes the start's 07:30.
  EXPECT_EQ(titled("Long day").start, QDateTime(QDate(2026, 8, 22), QTime(7, 30)));
  EXPECT_EQ(titled("Long day").start.secsTo(titled("Long day").end), 1440 * 60);
  // "at" counts minutes from midnight: 540 / 60 = 9, so 09:00 replaces the 07:30 of the start
  // date.
  EXPECT_EQ(titled("Chapter 1").start, QDateTime(QDate(2026, 8, 17), QTime(9, 0)));
  EXPECT_EQ(TaskBlockX::checklist(titled("Chapter 1")).front().text, "Skim");
  EXPECT_EQ(titled("Chapter 3").start, QDateTime(QDate(2026, 8, 19), QTime(7, 30)));
  // Without this check three tasks with no group at all would compare equal in the loop below and
  // pass as one streak.
  ASSERT_TRUE(laid[0].streakGroupId.has_value());
  for (const TaskBlock& task : laid) EXPECT_EQ(task.streakGroupId, laid[0].streakGroupId);

  // One undo must remove the three tasks together.
  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(liveTasks().empty());
}

TEST_F(ExperimentalToolsTest, APackPastItsBoundsIsRefusedAndLaysNothing) {
  Json many = Json::array();
  // The day offsets repeat from 0 to 6 and stay well within their own limit, so the number of
  // entries is what gets this pack refused.
  for (int i = 0; i < 1001; ++i) many.push_back(packDay(i % 7, "Day"));
  // The first five cases each pass one bound by a single step. In the last, the minute still fits
  // a signed 64-bit integer but would overflow if turned into seconds, so the bound has to be
  // checked before any such arithmetic.
  const std::pair<Json, const char*> tooBig[] = {
      {many,
       "That challenge pack can't be added — it has 1001 days, and at most 1000 can be added."},
      {Json::array({packDay(0, "Late", {{"at", 1440}})}),
       "That challenge pack can't be added — \"Late\" starts at minute 1440 of its day, and \"at\" "
       "must lie between 0 and 1439."},
      {Json::array({packDay(0, "Early", {{"at", -1}})}),
       "That challenge pack can't be added — \"Early\" starts at minute -1 of its day, and \"at\" "
       "must lie between 0 and 1439."},
      {Json::array({packDay(36501, "Far")}),
       "That challenge pack can't be added — \"Far\" falls 36501 days after the start, and at "
       "most 36500 (a hundred years) can."},
      {Json::array({packDay(0, "Endless", {{"minutes", 1441}})}),
       "That challenge pack can't be added — \"Endless\" lasts 1441 minutes, and at most 1440 (one "
       "whole day) can be added."},
      {Json::array({packDay(0, "Huge", {{"at", 9000000000000000000LL}})}),
       "That challenge pack can't be added — \"Huge\" starts at minute 9000000000000000000 of its "
       "day, and \"at\" must lie between 0 and 1439."},
  };
  for (const auto& [days, refusal] : tooBig) {
    const Reply reply =
        call("import_challenge_pack", {{"pack", packText(days)}, {"from", "2026-08-17"}});
    EXPECT_TRUE(reply.isError);
    // The dump is cut to 80 characters to keep a failure message readable for the pack of 1001
    // days.
    EXPECT_EQ(reply.text, refusal) << days.dump().substr(0, 80);
  }
  EXPECT_TRUE(liveTasks().empty());

  // The edges themselves are laid.
  Json edges = Json::array(
      {packDay(36500, "Far", {{"at", 0}}), packDay(0, "Late", {{"at", 1439}, {"minutes", 1440}})});
  // Day 36500 lands in July 2126. The other task starts at minute 1439, which is 23:59, and runs a
  // whole day into the next date, so the length is not cut at midnight.
  EXPECT_EQ(call("import_challenge_pack", {{"pack", packText(edges)}, {"from", "2026-08-17"}}).text,
            "Imported \"Pack\": 2 days starting Aug 17, 2026.");
}

TEST_F(ExperimentalToolsTest, APackIsBuiltFromTasksInTimeOrderWithoutWriting) {
  const TaskBlock read = row(labDay(0, 9), labDay(0, 9, 30), "completed", "Read");
  // A completed task can go into a pack. Its 09:00 start becomes 540, its half hour becomes 30,
  // and its own date becomes day 0.
  EXPECT_EQ(call("build_pack_from", {{"ids", {toUtf8(read.id)}}, {"name", "Reading"}}).text,
            "{\n  \"tarpinPack\": 1,\n  \"name\": \"Reading\",\n  \"days\": [\n    {\n      "
            "\"day\": 0,\n      \"title\": \"Read\",\n      \"at\": 540,\n      \"minutes\": 30\n"
            "    }\n  ]\n}");

  // Lasts 3 minutes and 59 seconds, to show that minutes are rounded down, and has a blank title.
  const TaskBlock shortOne = row(labDay(1, 7), labDay(1, 7, 3, 59), "upcoming", "  ");
  // Lasts two days, longer than an import accepts for one entry.
  const TaskBlock longOne = row(labDay(3, 20), labDay(5, 20), "upcoming", "Trek");
  row(labDay(4, 6), labDay(4, 7), "upcoming", "Numbered", "42");
  const int steps = undo().undoCount();
  // The id 42 is sent as a number and must match the task stored under "42". The id "nobody" names
  // no task and is skipped without an error.
  const QString forward =
      call("build_pack_from",
           {{"ids", {toUtf8(read.id), toUtf8(shortOne.id), toUtf8(longOne.id), 42, "nobody"}},
            {"name", " Mixed "},
            {"description", "Four days"}})
          .text;
  const QString backward =
      call("build_pack_from",
           {{"ids", {"nobody", "42", toUtf8(longOne.id), toUtf8(shortOne.id), toUtf8(read.id)}},
            {"name", "Mixed"},
            {"description", "Four days"}})
          .text;
  // The second call reverses the ids, sends 42 as a string and drops the spaces around the name.
  // Equal text shows that none of this affects the pack.
  EXPECT_EQ(forward, backward);
  const Json pack = Json::parse(toUtf8(forward));
  EXPECT_EQ(pack["name"], "Mixed");
  EXPECT_EQ(pack["description"], "Four days");
  ASSERT_EQ(pack["days"].size(), 4u);
  // Days count from the date of the earliest task, so tomorrow is 1, and 07:00 is minute 420. The
  // blank title becomes "Untitled", which keeps the entry readable for an import that refuses
  // empty titles.
  EXPECT_EQ(pack["days"][1].dump(), R"({"day":1,"title":"Untitled","at":420,"minutes":3})");
  // The two days are capped at 1440 minutes, the longest an import accepts.
  EXPECT_EQ(pack["days"][2].dump(), R"({"day":3,"title":"Trek","at":1200,"minutes":1440})");
  // The task on day 4 comes last by time, although its id stood second in the reversed call.
  EXPECT_EQ(pack["days"][3]["title"], "Numbered");
  EXPECT_EQ(undo().undoCount(), steps);

  // An empty array, a string and null get the same refusal, while a non-empty array of unknown ids
  // is accepted and gives the empty pack below.
  for (const Json& ids : {Json::array(), Json("abc"), Json()}) {
    const Reply reply = call("build_pack_from", {{"ids", ids}, {"name", "X"}});
    EXPECT_TRUE(reply.isError) << ids;
    EXPECT_EQ(reply.text, "\"ids\" is required and must be a non-empty array of task ids") << ids;
  }
  // A pack of ids that name no task has no days, which an import refuses as unreadable.
  const QString empty = call("build_pack_from", {{"ids", {"nobody"}}, {"name", "Empty"}}).text;
  EXPECT_EQ(empty, "{\n  \"tarpinPack\": 1,\n  \"name\": \"Empty\",\n  \"days\": []\n}");
  EXPECT_EQ(call("import_challenge_pack", {{"pack", toUtf8(empty)}, {"from", "2026-08-17"}}).text,
            "That is not a readable challenge pack.");
}

}  // namespace
}  // namespace nolvex
