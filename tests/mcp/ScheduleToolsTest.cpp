// The schedule tools: markers and occasions, saved selections and filters, and placing tasks in
// time.

#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "core/Ids.h"
#include "data/AppDatabase.h"
#include "data/SavedListQueries.h"
#include "data/TaskQueries.h"
#include "data/TrackQueries.h"
#include "mcp/TarpinTools.h"
#include "models/task/FreshTask.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex {
namespace {

// Drives the schedule tools through the fixture's call(), comparing reply text and error flag with
// exact expected strings, then reading stored rows back to see whether anything was written. Rows
// that need a chosen lane, creation time or id go straight into the database; the rest are made
// through the tools, and idIn() takes the new id out of the reply for later calls. Results that
// depend on the present, such as due occasions and the next free half hour, need clock().set()
// before the call. Steps inside a test build on each other, so moving one can change what later
// lines expect.
QDateTime onScheduleDay(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Adds two helpers to the shared fixture. row() bypasses the tools, so a test can pick times, lane
// and creation date freely; savedSelections() reads the saved lists through the repository, giving
// stored fields that the reply text does not show.
class ScheduleToolsTest : public testing::ToolFixture {
 protected:
  // A task written straight to the database on a lane, made at `made`.
  TaskBlock row(const QString& title, const QDateTime& start, const QDateTime& end,
                const QString& lane = "default",
                const QDateTime& made = onScheduleDay(2025, 6, 1)) {
    // The creation time is passed in because some listings break ties on it. The title is set
    // afterwards on the same object, so the returned block matches what was stored, id included.
    TaskBlock written =
        freshTask({.id = newId(), .start = start, .end = end, .trackId = lane, .at = made});
    written.title = title;
    // This has to be EXPECT: the ASSERT macros leave the function without a value, which does not
    // compile in a helper that returns a TaskBlock.
    EXPECT_TRUE(db().upsertBlock(written.toCompanion()));
    return written;
  }
  // The result is returned right after the watch is set up, so this counts on the first read
  // reaching the callback before watchSavedSelections returns. The callback writes through a
  // reference to the local list; the watch is declared after that list and so is destroyed before
  // it. A failed read gives an empty list.
  SavedSelections savedSelections() {
    SavedSelections all;
    DatabaseWatch watch = repository()->markers().watchSavedSelections(
        [&all](Result<SavedSelections> read) { all = read.valueOr({}); });
    return all;
  }
};

TEST_F(ScheduleToolsTest, TheFamilyComesAfterTheContentToolsWithItsHintsAndSchemas) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  const QStringList family = {"list_markers",
                              "add_marker",
                              "move_marker",
                              "rename_marker",
                              "set_marker_notify",
                              "delete_marker",
                              "list_occasions",
                              "add_occasion",
                              "update_occasion",
                              "get_occasions_due",
                              "list_saved_selections",
                              "save_selection",
                              "save_filter",
                              "resolve_saved_selection",
                              "delete_saved_selection",
                              "schedule_task",
                              "unschedule_task",
                              "ripple_move_task",
                              "relocate_task"};
  // indexOf gives -1 for an absent name, so a missing list_markers fails the next assertion. The
  // slice taken from here must then equal the family exactly, which pins both the order and that
  // no other tool sits in between.
  const qsizetype first = names.indexOf("list_markers");
  ASSERT_GT(first, names.indexOf("get_outbound_links"));
  ASSERT_EQ(names.mid(first, family.size()), family);
  // Looks a tool up by its position in names, so names and tools must stay parallel. The
  // assertions above guarantee that the family names are found before any of them is used as an
  // index.
  const auto tool = [&](const QString& name) { return tools[names.indexOf(name)]; };

  const QStringList reads = {"list_markers", "list_occasions", "get_occasions_due",
                             "list_saved_selections", "resolve_saved_selection"};
  for (const QString& name : family) {
    // Write tools get two further checks. For example, delete_marker must be destructive and not
    // idempotent, set_marker_notify the reverse, and move_marker neither. A new write tool whose
    // deletion is not named with the "delete_" prefix would need this rule changed.
    const Json hints = tool(name).toJson()["annotations"];
    EXPECT_EQ(hints["readOnlyHint"], reads.contains(name)) << name.toStdString();
    if (reads.contains(name)) continue;
    EXPECT_EQ(hints["destructiveHint"], name.startsWith("delete_")) << name.toStdString();
    EXPECT_EQ(hints["idempotentHint"], name == "set_marker_notify") << name.toStdString();
  }

  // Comparing the dumped text pins key order, wording and defaults as well as structure. The raw
  // literals are joined without separators, so a space at a break has to sit inside one of the
  // pieces.
  EXPECT_EQ(
      tool("add_occasion").inputSchema.dump(),
      R"({"type":"object","properties":{"date":{"type":"string","description":"ISO 8601 date )"
      R"(of the (first) occurrence."},"label":{"type":"string","description":"What it is."},)"
      R"("recurrence":{"type":"string","enum":["none","yearly","monthly"],"description":"How )"
      R"(often it comes round. Defaults to yearly."},"leadDays":{"type":"integer",)"
      R"("description":"Days of advance warning before the date itself. Defaults to 0."},)"
      R"("notify":{"type":"boolean","description":"Whether it reminds you. Defaults to true."}},)"
      R"("required":["date","label"]})");
  EXPECT_EQ(tool("update_occasion").inputSchema["properties"]["recurrence"].dump(),
            R"({"type":"string","enum":["none","yearly","monthly"]})");
  EXPECT_EQ(tool("save_filter").inputSchema["properties"]["priorities"].dump(),
            R"({"type":"array","items":{"type":"string","enum":["none","low","medium","high"]},)"
            R"("description":"Only tasks with one of these priorities."})");
  // A tool without arguments still has an empty "properties" object, but no "required" key at all.
  EXPECT_EQ(tool("list_occasions").inputSchema.dump(), R"({"type":"object","properties":{}})");
  EXPECT_EQ(tool("relocate_task").inputSchema["required"].dump(),
            R"(["id","start","end","trackId"])");
}

TEST_F(ScheduleToolsTest, MarkersListInTimeOrderAndTiesInTheOrderTheyWereMade) {
  // Made later but stored first: the list still puts the older of two same-time markers first.
  Marker later;
  // A fixed id makes the last expected line below readable without looking the id up.
  later.id = "zz-later";
  later.time = onScheduleDay(2026, 3, 5, 9);
  later.createdAt = onScheduleDay(2026, 1, 2);
  ASSERT_TRUE(db().upsertMarker(later.toCompanion()));
  // One day before the creation time given to the stored marker, so the marker added next counts
  // as the older one although it is written second.
  clock().set(onScheduleDay(2026, 1, 1));
  // An empty label is accepted here and shown as "(unnamed)" in the listing.
  const Reply added = call("add_marker", R"({"time":"2026-03-05T09:00","label":""})");
  EXPECT_EQ(added.text, "Added a marker at Mar 5, 2026  [" + idIn(added.text) + "].");
  const QString unnamed = idIn(added.text);
  // Covers two more points: spaces around a label are kept, and the string "false" is taken as a
  // boolean. Added last but earliest in time, it must still be listed first.
  call("add_marker", R"({"time":"2026-03-05T08:00","label":"  spaced  ","notify":"false"})");

  const QStringList lines =
      call("list_markers", R"({"from":"2026-03-05","to":"2026-03-05T23:59"})").text.split('\n');
  ASSERT_EQ(lines.size(), 3);
  // section() cuts the line before the id. Three spaces stand before "at": two belong to the label
  // and one to the sentence.
  EXPECT_EQ(lines[0].section("  [", 0, 0), "  spaced   at Mar 5, 2026 08:00");
  EXPECT_EQ(lines[1], "(unnamed) at Mar 5, 2026 09:00  [" + unnamed + "]");
  EXPECT_EQ(lines[2], "(unnamed) at Mar 5, 2026 09:00  [zz-later]");
  EXPECT_FALSE(db().getAllMarkers().value().front().notify);

  // The second range runs backwards around the day that has markers, so swapping its ends would
  // list all three. A reversed range is answered as empty, not as an error.
  for (const char* range :
       {R"({"from":"2026-04-01","to":"2026-04-30"})", R"({"from":"2026-03-06","to":"2026-03-04"})"})
    EXPECT_EQ(call("list_markers", range).text, "No markers in that range.") << range;
}

TEST_F(ScheduleToolsTest, MarkerChangesReadTheirArgumentsAndAnswerAlsoForAnUnknownId) {
  struct Case {
    const char* tool;
    const char* args;
    const char* text;
    bool isError;
  };
  // Arguments are checked before the id matters: with the unknown id "nope", a missing or
  // unreadable notify is still refused, while a well-formed call gets the normal success text.
  // Booleans may come as true, false or those words in a string, but not as 0 or "yes". A blank id
  // is refused, whereas an empty label is allowed when renaming.
  const Case cases[] = {
      {"add_marker", R"({"time":"2026-03-05T09:00","label":"x","notify":0})",
       "\"notify\" must be true or false", true},
      {"add_marker", R"({"time":"next week","label":"x"})",
       "\"time\" is not a readable date. Use ISO 8601, e.g. 2026-08-17T09:00:00.", true},
      {"add_marker", R"({"time":"2026-03-05"})",
       "\"label\" is required and must be a non-empty string", true},
      {"set_marker_notify", R"({"id":"nope"})", "\"notify\" is required and must be true or false",
       true},
      {"set_marker_notify", R"({"id":"nope","notify":"yes"})", "\"notify\" must be true or false",
       true},
      {"set_marker_notify", R"({"id":"nope","notify":false})", "The marker will stay silent.",
       false},
      {"set_marker_notify", R"({"id":"nope","notify":"true"})", "The marker will remind you.",
       false},
      {"move_marker", R"({"id":"nope","time":"2026-03-05T10:00"})", "Moved the marker.", false},
      {"rename_marker", R"({"id":"nope","label":""})", "Renamed the marker.", false},
      {"delete_marker", R"({"id":"nope"})", "Removed the marker.", false},
      {"delete_marker", R"({"id":"  "})", "\"id\" is required and must be a non-empty string",
       true},
  };
  for (const Case& c : cases) {
    const Reply reply = call(c.tool, c.args);
    EXPECT_EQ(reply.text, c.text) << c.tool << " " << c.args;
    EXPECT_EQ(reply.isError, c.isError) << c.tool << " " << c.args;
  }
  // Neither the refused additions nor the changes to an unknown id may create a row. This must run
  // before the real marker is added below.
  EXPECT_TRUE(db().getAllMarkers().value().empty());

  const QString id = idIn(call("add_marker", R"({"time":"2026-03-05T09:00","label":"a"})").text);
  // The three replies are ignored because their wording was checked above; what counts here is
  // that each change reaches the stored row and leaves the others intact. The trailing space in
  // the label must survive.
  call("move_marker", with(id, {{"time", "2026-03-06T07:30"}}));
  call("rename_marker", with(id, {{"label", "b "}}));
  call("set_marker_notify", with(id, {{"notify", false}}));
  const Marker stored = db().getAllMarkers().value().front();
  EXPECT_EQ(stored.time, onScheduleDay(2026, 3, 6, 7, 30));
  EXPECT_EQ(stored.label, "b ");
  EXPECT_FALSE(stored.notify);
  EXPECT_EQ(call("delete_marker", with(id)).text, "Removed the marker.");
  EXPECT_TRUE(db().getAllMarkers().value().empty());
}

TEST_F(ScheduleToolsTest, OccasionArgumentsAreReadExactly) {
  // A case holds only the arguments that differ from a plain valid call. The defaults of 0 and
  // "yearly" are what the tool is expected to fill in when they are left out.
  struct Case {
    Json args;
    QString refusal;  // empty: accepted
    qint64 leadDays = 0;
    const char* recurrence = "yearly";
  };
  // Recurrence names are case-sensitive. Lead days may be written as 3.0 or "7", since both are
  // whole numbers, but 2.5 is refused rather than rounded. A negative lead is accepted and stored
  // as given.
  const Case cases[] = {
      {{{"recurrence", "Yearly"}}, "\"recurrence\" must be one of: none, yearly, monthly"},
      {{{"recurrence", 1}}, "\"recurrence\" must be a string"},
      {{{"leadDays", 2.5}}, "\"leadDays\" must be a whole number"},
      {{{"notify", "no"}}, "\"notify\" must be true or false"},
      {{{"leadDays", 3.0}}, {}, 3},
      {{{"leadDays", "7"}}, {}, 7},
      {{{"leadDays", -2}, {"recurrence", "none"}}, {}, -2, "none"},
      {Json::object(), {}, 0, "yearly"},
  };
  for (const Case& c : cases) {
    Json args = {{"date", "2026-06-02"}, {"label", "Mum"}};
    // The case's values are laid over the valid base call, so a refusal can only come from the
    // argument under test.
    for (const auto& [key, value] : c.args.items()) args[key] = value;
    const Reply reply = call("add_occasion", args);
    if (!c.refusal.isEmpty()) {
      EXPECT_EQ(reply.text, c.refusal) << args.dump();
      EXPECT_TRUE(reply.isError);
      continue;
    }
    ASSERT_FALSE(reply.isError) << reply.text.toStdString();
    EXPECT_EQ(reply.text, "Added the occasion \"Mum\"  [" + idIn(reply.text) + "].");
    // The whole reply is compared as one line, which works because each accepted occasion is
    // deleted before the next case.
    const QString line = call("list_occasions").text;
    EXPECT_EQ(line, QStringLiteral("Mum — Jun 2, 2026, %1, %2 day(s) lead time  [%3]")
                        .arg(c.recurrence)
                        .arg(c.leadDays)
                        .arg(idIn(reply.text)));
    // An occasion is removed with the marker tool, as both live in the same table. The empty
    // listing after the loop confirms this, and also that the refused cases wrote nothing.
    call("delete_marker", with(idIn(reply.text)));
  }
  EXPECT_EQ(call("list_occasions").text, "No occasions.");

  const QString id = idIn(call("add_occasion", R"({"date":"2026-06-02","label":"Mum"})").text);
  // An id alone is an error, unlike an unknown id with a real change, which is answered as a
  // success just below.
  const Reply nothing = call("update_occasion", with(id));
  EXPECT_EQ(nothing.text,
            "Nothing to change — pass at least one of recurrence, leadDays or notify.");
  EXPECT_TRUE(nothing.isError);
  EXPECT_EQ(call("update_occasion", with(id, {{"leadDays", 4}, {"recurrence", "monthly"}})).text,
            "Updated the occasion.");
  EXPECT_EQ(call("update_occasion", with("nope", {{"notify", false}})).text,
            "Updated the occasion.");
  // Shows that both given fields were updated together, and that the notify change sent to "nope"
  // did not touch this row.
  const Marker stored = db().getAllMarkers().value().front();
  EXPECT_EQ(stored.leadDays, 4);
  EXPECT_EQ(stored.recurrence, "monthly");
  EXPECT_TRUE(stored.notify);
}

TEST_F(ScheduleToolsTest, DueOccasionsShowTheComingDateOnAFixedClock) {
  struct Case {
    const char* stored;
    const char* recurrence;
    int leadDays;
    QDateTime now;
    QString due;  // empty: not due
  };
  // The window is counted in whole days. With three days of lead, June 2 is due from May 30
  // through the end of June 2: 22:00 still says "today" although the stored hour is 08:00, and
  // 01:00 the next day is too late. A day the month lacks rolls over, so the 31st in April becomes
  // May 1 and February 29 in 2025 becomes March 1. A one-off date that has passed does not return,
  // whatever its lead.
  const Case cases[] = {
      {"2000-06-02T08:00", "yearly", 3, onScheduleDay(2026, 5, 29, 12), {}},
      {"2000-06-02T08:00", "yearly", 3, onScheduleDay(2026, 5, 30, 12), "Jun 2, 2026 (coming up)"},
      {"2000-06-02T08:00", "yearly", 3, onScheduleDay(2026, 6, 1, 23), "Jun 2, 2026 (coming up)"},
      {"2000-06-02T08:00", "yearly", 3, onScheduleDay(2026, 6, 2, 22), "Jun 2, 2026 (today)"},
      {"2000-06-02T08:00", "yearly", 3, onScheduleDay(2026, 6, 3, 1), {}},
      {"2000-06-02T08:00", "yearly", 0, onScheduleDay(2026, 6, 1, 12), {}},
      {"2026-01-31T09:00", "monthly", 1, onScheduleDay(2026, 4, 30, 12), "May 1, 2026 (coming up)"},
      {"2024-02-29T09:00", "yearly", 0, onScheduleDay(2025, 3, 1, 12), "Mar 1, 2025 (today)"},
      {"2026-06-02T06:00", "none", 0, onScheduleDay(2026, 6, 2, 12), "Jun 2, 2026 (today)"},
      {"2026-06-01T23:00", "none", 5, onScheduleDay(2026, 6, 2, 12), {}},
  };
  for (const Case& c : cases) {
    clock().set(c.now);
    // A silent occasion is due all the same: only the alerts leave it out.
    const Reply added = call("add_occasion", Json{{"date", c.stored},
                                                  {"label", "Mum"},
                                                  {"notify", false},
                                                  {"recurrence", c.recurrence},
                                                  {"leadDays", c.leadDays}});
    const QString id = idIn(added.text);
    const QString expected =
        c.due.isEmpty() ? QStringLiteral("No occasions due.") : "Mum — " + c.due + "  [" + id + "]";
    EXPECT_EQ(call("get_occasions_due").text, expected)
        << c.stored << " " << c.now.toString(Qt::ISODate).toStdString();
    // Removing the occasion keeps the next case from seeing two, since the expected text has room
    // for one line only.
    call("delete_marker", with(id));
  }
}

TEST_F(ScheduleToolsTest, SavedSelectionsKeepTheIdsGivenAndFiltersSummariseTheirRule) {
  // The ids are stored as sent: the repeated "a" stays and counts towards the three, and the
  // number 7 becomes the string "7". No task with these ids was created, so saving does not
  // require them to exist.
  const Reply saved = call("save_selection", R"({"name":"X","ids":["a","a",7]})");
  EXPECT_EQ(saved.text, "Saved \"X\" with 3 tasks  [" + idIn(saved.text) + "].");
  EXPECT_EQ(savedSelections().front().blockIdsJson, R"(["a","a","7"])");
  EXPECT_EQ(call("save_selection", R"({"name":"One","ids":["a"]})").text.section("  [", 0, 0),
            "Saved \"One\" with 1 task");
  // A lone string is refused here, while save_filter below ignores "states" given as a string and
  // saves a filter for everything.
  EXPECT_EQ(call("save_selection", R"({"name":"X","ids":"a"})").text,
            "\"ids\" must be an array of task ids");

  struct Case {
    const char* args;
    const char* text;  // the summary, or the refusal
    bool isError = false;
  };
  // Repeated tags and states collapse in the summary, and search text is trimmed. A day limit of 0
  // reads as "today". Choosing a lane does not show in the summary, so that case still says
  // "Everything". One unknown list entry refuses the whole filter and is named in the message,
  // even when it is a number.
  const Case cases[] = {
      {R"({})", "Everything"},
      {R"({"withinDays":0})", "today"},
      {R"({"withinDays":"3"})", "within 3 days"},
      {R"({"tags":["Work","Work"]})", "#Work"},
      {R"({"states":["active","missed","active"]})", "active or missed"},
      {R"({"states":"active"})", "Everything"},
      {R"({"priorities":["anyhow"]})", "anyhow — no matter what"},
      {R"({"trackId":"default"})", "Everything"},
      {R"({"text":"  plan ","includeUnscheduled":true})", "matching \"plan\" · including the tray"},
      {R"({"states":["active","nope"]})", "\"states\" contains an unknown state: nope", true},
      {R"({"states":[3]})", "\"states\" contains an unknown state: 3", true},
      {R"({"priorities":["urgent"]})", "\"priorities\" contains an unknown priority: urgent", true},
      {R"({"withinDays":1.5})", "\"withinDays\" must be a whole number", true},
      {R"({"trackId":5})", "\"trackId\" must be a string", true},
      {R"({"includeUnscheduled":1})", "\"includeUnscheduled\" must be true or false", true},
  };
  for (const Case& c : cases) {
    Json args = Json::parse(c.args);
    // The name is added here so the cases list only the parts of the rule. Accepted cases all save
    // under the same name, which leaves several filters called "F" in the list.
    args["name"] = "F";
    const Reply reply = call("save_filter", args);
    EXPECT_EQ(reply.isError, c.isError) << c.args;
    const QString expected =
        c.isError
            ? QString(c.text)
            : QStringLiteral("Saved the filter \"F\" (%1)  [%2].").arg(c.text, idIn(reply.text));
    EXPECT_EQ(reply.text, expected) << c.args;
  }
  const QStringList lines = call("list_saved_selections").text.split('\n');
  EXPECT_EQ(lines.first(), "X — frozen list  [" + idIn(saved.text) + "]");
  // The listing starts with X, One, then the filters in the order of the cases: index 2 is the
  // empty rule and index 3 the one with a limit of 0 days. A refused save that wrote a row would
  // shift this.
  EXPECT_TRUE(lines.contains("F — today  [" + idIn(lines[3]) + "]"))
      << lines.join('\n').toStdString();
}

TEST_F(ScheduleToolsTest, ResolvingListsMatchesByStartThenByCreation) {
  // Two tasks share a start time and sit on different lanes. The one made on June 2 is stored
  // before the one made on June 1, so insertion order would give the wrong answer.
  TaskBlock later = row("Later made", onScheduleDay(2025, 6, 10, 9), onScheduleDay(2025, 6, 10, 10),
                        "default", onScheduleDay(2025, 6, 2));
  TaskBlock earlier = row("  ", onScheduleDay(2025, 6, 10, 9), onScheduleDay(2025, 6, 10, 10),
                          "lane-2", onScheduleDay(2025, 6, 1));
  TaskBlock first = row("First", onScheduleDay(2025, 6, 10, 8), onScheduleDay(2025, 6, 10, 9));
  // Writes the same blocks again under their existing ids, now tagged. The tag is lower case while
  // the filter asks for "Work", so the match has to ignore case.
  for (TaskBlock* tagged : {&later, &earlier, &first}) {
    tagged->tagsJson = R"(["work"])";
    ASSERT_TRUE(db().upsertBlock(tagged->toCompanion()));
  }
  // Starts before the others, so it would head the reply if the tag rule let it through.
  row("Untagged", onScheduleDay(2025, 6, 10, 7), onScheduleDay(2025, 6, 10, 8));
  const QString filter = idIn(call("save_filter", R"({"name":"W","tags":["Work"]})").text);
  EXPECT_EQ(call("resolve_saved_selection", with(filter)).text,
            QStringLiteral("First  [%1]\n(untitled)  [%2]\nLater made  [%3]")
                .arg(first.id, earlier.id, later.id));

  // One id belongs to a task about to be deleted and the other never existed. Both drop out on
  // resolving, which leaves a normal "matches nothing" reply instead of an error.
  const QString frozen =
      idIn(call("save_selection", Json{{"name", "Gone"}, {"ids", {toUtf8(first.id), "zz"}}}).text);
  ASSERT_TRUE(repository()->trash().deleteBlock(first.id));
  EXPECT_EQ(call("resolve_saved_selection", with(frozen)).text,
            "\"Gone\" matches nothing right now.");

  const Reply unknown = call("resolve_saved_selection", R"({"id":"zz"})");
  EXPECT_EQ(unknown.text,
            "No saved selection with id \"zz\". Use list_saved_selections to find one.");
  EXPECT_TRUE(unknown.isError);
  EXPECT_EQ(call("delete_saved_selection", with(frozen)).text, "Deleted the saved selection.");
  // Deleting an unknown id succeeds, although resolving the same id is an error. Only the filter
  // remains afterwards, hence the count of one.
  EXPECT_EQ(call("delete_saved_selection", R"({"id":"zz"})").text, "Deleted the saved selection.");
  EXPECT_EQ(savedSelections().size(), 1u);
}

TEST_F(ScheduleToolsTest, SchedulingPlacesATrayTaskAtTheNextHalfHourWithinBounds) {
  // The start is always later than now: 10:29 goes to 10:30, but exactly 10:30 goes on to 11:00.
  // With no length given, these tasks take one hour.
  const std::pair<QTime, QTime> halfHours[] = {
      {QTime(10, 29), QTime(10, 30)}, {QTime(10, 30), QTime(11, 0)}, {QTime(10, 0), QTime(10, 30)}};
  for (const auto& [now, start] : halfHours) {
    clock().set(QDateTime(QDate(2025, 6, 10), now));
    const TaskBlock tray = task("T");
    const Reply reply = call("schedule_task", with(tray.id));
    EXPECT_EQ(reply.text, QStringLiteral("Scheduled \"T\" for Jun 10, 2025 %1–%2.")
                              .arg(start.toString("HH:mm"), start.addSecs(3600).toString("HH:mm")))
        << now.toString().toStdString();
    EXPECT_FALSE(reread(tray.id).unscheduled);
    // Clears the slot for the next round; the one-hour slots overlap, as 10:30–11:30 does with
    // 11:00–12:00.
    ASSERT_TRUE(repository()->trash().deleteBlock(tray.id));
  }

  const TaskBlock tray = task("T");
  const Reply timed = call("schedule_task",
                           with(tray.id, {{"start", "2025-06-12T14:00"}, {"durationMinutes", 45}}));
  EXPECT_EQ(timed.text, "Scheduled \"T\" for Jun 12, 2025 14:00–14:45.");
  // The given length also becomes the task's original plan, in seconds: 45 minutes is 2700.
  EXPECT_EQ(reread(tray.id).originalPlannedSeconds, 45 * 60);

  // A length that ends before it starts, or whose seconds would overflow, writes nothing.
  call("unschedule_task", with(tray.id));
  // Values just outside both ends, a negative, and the largest signed 64-bit number, which would
  // overflow once multiplied by 60. That one is sent as a string, which is read as a number too.
  // The task was put back in the tray first, so an unwanted write would show as a cleared
  // unscheduled flag.
  for (const Json& minutes : {Json(0), Json(-5), Json(525601), Json("9223372036854775807")}) {
    const Reply refused = call("schedule_task", with(tray.id, {{"durationMinutes", minutes}}));
    EXPECT_EQ(refused.text, "\"durationMinutes\" must be between 1 and 525600.") << minutes.dump();
    EXPECT_TRUE(refused.isError);
    EXPECT_TRUE(reread(tray.id).unscheduled);
  }
  // The upper limit itself is allowed.
  EXPECT_EQ(call("schedule_task", with(tray.id, {{"durationMinutes", 525600}})).isError, false);
  // Leaving "start" out picks a time, but a "start" that is present must be usable: a wrong type
  // and a blank string each get their own message.
  EXPECT_EQ(call("schedule_task", with(tray.id, {{"start", 5}})).text,
            "\"start\" must be a string");
  EXPECT_EQ(call("schedule_task", with(tray.id, {{"start", " "}})).text,
            "\"start\" is required and must be an ISO 8601 date string");
  EXPECT_EQ(call("unschedule_task", with(tray.id)).text, "Moved \"T\" to the tray.");
  EXPECT_TRUE(reread(tray.id).unscheduled);
}

TEST_F(ScheduleToolsTest, RippleShiftsByRoundedSecondsAndSaysWhenItCannot) {
  // One lane with gaps: Before ends at 13:00, A starts at 14:00 and B at 16:00. The first gap
  // decides when a backward shift is blocked; the second must stay two hours throughout.
  const TaskBlock anchor = row("A", onScheduleDay(2025, 6, 10, 14), onScheduleDay(2025, 6, 10, 15));
  const TaskBlock follower =
      row("B", onScheduleDay(2025, 6, 10, 16), onScheduleDay(2025, 6, 10, 17));
  const TaskBlock before =
      row("Before", onScheduleDay(2025, 6, 10, 12), onScheduleDay(2025, 6, 10, 13));
  struct Case {
    Json minutes;
    qint64 seconds;
    const char* words;
  };
  // The shift is applied in seconds, while the reply rounds to whole minutes with halves going
  // away from zero: 1.5 moves 90 seconds and says 2, -1.5 says -2. At 0.004 minutes, 0.24 seconds
  // rounds to no move. Only exactly 1 uses the singular. The shifts add up to 900 seconds, which
  // the blocked case further down builds on.
  const Case cases[] = {{"15", 900, "15 minutes"}, {1.5, 90, "2 minutes"},
                        {1, 60, "1 minute"},       {-1, -60, "-1 minutes"},
                        {0.004, 0, "0 minutes"},   {-1.5, -90, "-2 minutes"}};
  for (const Case& c : cases) {
    // Read again in every round, because the earlier shifts have already moved the anchor.
    const QDateTime was = reread(anchor.id).start;
    const Reply reply = call("ripple_move_task", with(anchor.id, {{"minutes", c.minutes}}));
    EXPECT_EQ(reply.text,
              QStringLiteral("Rippled \"A\" and everything after it by %1.").arg(c.words))
        << c.minutes.dump();
    EXPECT_EQ(was.secsTo(reread(anchor.id).start), c.seconds) << c.minutes.dump();
    EXPECT_EQ(reread(anchor.id).start.secsTo(reread(follower.id).start), 7200);
  }

  const QDateTime anchorAt = reread(anchor.id).start;
  // The anchor now starts at 14:15, so going back 90 minutes would put it at 12:45, inside Before,
  // which ends at 13:00. The ripple is all or nothing, and being blocked is a normal reply, not an
  // error.
  const Reply blocked = call("ripple_move_task", with(anchor.id, {{"minutes", -90}}));
  EXPECT_EQ(blocked.text,
            "Did not ripple \"A\": shifting it and everything after it by -90 minutes would run "
            "into another task on its lane. Nothing moved — try a smaller shift, or move that "
            "task first.");
  EXPECT_FALSE(blocked.isError);
  EXPECT_EQ(reread(anchor.id).start, anchorAt);
  EXPECT_EQ(reread(before.id).start, onScheduleDay(2025, 6, 10, 12));

  // Limits are the same in both directions. "1e300" is readable as a number, so it is refused for
  // its size, whereas "soon" below is refused for not being a number.
  for (const Json& minutes : {Json(525601), Json(-525601), Json("1e300")}) {
    const Reply refused = call("ripple_move_task", with(anchor.id, {{"minutes", minutes}}));
    EXPECT_EQ(refused.text, "\"minutes\" must be between -525600 and 525600.") << minutes.dump();
    EXPECT_TRUE(refused.isError);
  }
  EXPECT_EQ(call("ripple_move_task", with(anchor.id, {{"minutes", "soon"}})).text,
            "\"minutes\" is required and must be a number");
  EXPECT_EQ(reread(anchor.id).start, anchorAt);
}

TEST_F(ScheduleToolsTest, RelocatingChecksTheRangeAndAnswersARefusalAsANormalReply) {
  // A lane that exists but carries a cospaceId. It must be refused just like a lane id that does
  // not exist.
  Track elsewhere;
  elsewhere.id = "shared-lane";
  elsewhere.name = "Shared";
  elsewhere.position = 5;
  elsewhere.createdAt = onScheduleDay(2025, 6, 1);
  elsewhere.cospaceId = "space-1";
  ASSERT_TRUE(db().upsertTrack(elsewhere.toCompanion()));
  const TaskBlock busy =
      row("Busy", onScheduleDay(2025, 6, 10, 10), onScheduleDay(2025, 6, 10, 11));
  const TaskBlock moving = row("M", onScheduleDay(2025, 6, 10, 14), onScheduleDay(2025, 6, 10, 15));

  // The end must be strictly later, so a range of zero length fails. This is a bad argument and
  // therefore an error, unlike the lane refusals that follow.
  const Reply empty = call("relocate_task", with(moving.id, {{"start", "2025-06-10T16:00"},
                                                             {"end", "2025-06-10T16:00"},
                                                             {"trackId", "default"}}));
  EXPECT_EQ(empty.text, "\"end\" must be after \"start\".");
  EXPECT_TRUE(empty.isError);

  const QString refusal =
      "Did not relocate \"M\": that lane already has a task at that time, is archived, or is not "
      "a lane in this space. Check list_tracks and pick a free lane or another time.";
  // 16:00–17:00 is free of other tasks, so the lane alone can cause the refusal. One shared text
  // covers a clash, an archived lane and a foreign lane.
  for (const char* lane : {"shared-lane", "no-such-lane"}) {
    const Reply foreign =
        call("relocate_task",
             with(moving.id,
                  {{"start", "2025-06-10T16:00"}, {"end", "2025-06-10T17:00"}, {"trackId", lane}}));
    EXPECT_EQ(foreign.text, refusal) << lane;
    EXPECT_FALSE(foreign.isError);
  }
  // Overlaps Busy from 10:30 to 11:00; a partial overlap is enough to refuse, and the task keeps
  // its 14:00 start.
  const Reply clash = call("relocate_task", with(moving.id, {{"start", "2025-06-10T10:30"},
                                                             {"end", "2025-06-10T11:30"},
                                                             {"trackId", "default"}}));
  EXPECT_EQ(clash.text, refusal);
  EXPECT_EQ(reread(moving.id).start, onScheduleDay(2025, 6, 10, 14));

  // A tray task may take times that Busy already holds. It gets the new start but stays
  // unscheduled, so relocating does not place it on the lane, and Busy is left where it was.
  const TaskBlock tray = task("Tray");
  const Reply intoBusy = call("relocate_task", with(tray.id, {{"start", "2025-06-10T10:00"},
                                                              {"end", "2025-06-10T11:00"},
                                                              {"trackId", "default"}}));
  EXPECT_EQ(intoBusy.text, "Relocated \"Tray\" to Jun 10, 2025 10:00–11:00.");
  EXPECT_TRUE(reread(tray.id).unscheduled);
  EXPECT_EQ(reread(tray.id).start, onScheduleDay(2025, 6, 10, 10));
  EXPECT_EQ(reread(busy.id).start, onScheduleDay(2025, 6, 10, 10));
}

}  // namespace
}  // namespace nolvex
