// The lifecycle family's states, trash, changes to many tasks and groups, and its own readers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/TarpinTools.h"
#include "mcp/tools/LifecycleTools.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

using namespace LifecycleTools;

// The names stand in the order in which the tools are registered, because the test below compares
// this list with a slice of the full tool list. A new tool in the family has to be added here at
// the same position.
const QStringList kLifecycleFamily = {
    "mark_missed",       "mark_partial",      "cancel_task",          "list_trash",
    "restore_task",      "purge_task",        "empty_trash",          "bulk_delete_tasks",
    "bulk_move_tasks",   "bulk_set_color",    "bulk_set_priority",    "group_tasks",
    "ungroup_tasks",     "set_task_color",    "set_task_focus",       "set_task_rating",
    "move_task",         "set_task_landmark", "set_task_icon",        "set_task_due_date",
    "set_task_tags",     "add_task_tag",      "remove_task_tag",      "list_tags_in_use",
    "list_tasks_tagged", "set_task_property", "remove_task_property", "list_properties_in_use"};

// The sentence a reader refuses with, or "" when it accepts.
template <class Read>
QString refusalOf(Read read) {
  // Only RpcInvalidParams counts as a refusal. Any other exception leaves this helper and fails
  // the test that called it.
  try {
    read();
  } catch (const RpcInvalidParams& refused) {
    return refused.message();
  }
  return {};
}

// Adds ways to place tasks at a given hour, to fill the trash in a known order and to build id
// lists. Some tests send these through call like a client, others run the readers of
// LifecycleTools directly to check how an argument is converted.
class LifecycleToolsTest : public testing::ToolFixture {
 protected:
  // A task on the default lane at [hour:00, hour:00 + minutes) today.
  TaskBlock at(const QString& title, int hour, int minutes = 60) {
    // The date is fixed, so tests can tell which tasks collide from the hour alone: at("A", 9)
    // covers 09:00 to 10:00.
    const QDateTime start(QDate(2025, 6, 10), QTime(hour, 0));
    return repository()
        ->tasks()
        .createBlock(start, start.addSecs(minutes * 60), {.title = title})
        .value();
  }
  // A task moved to the trash, a second after the one trashed before it.
  TaskBlock trashed(const QString& title) {
    // The step comes before the delete, so two tasks trashed in a row don't share a moment; the
    // newest-first listing test relies on this.
    clock().advanceSeconds(1);
    const TaskBlock made = task(title);
    EXPECT_TRUE(repository()->trash().deleteBlock(made.id));
    // This copy was made before the delete, so its deleted flag doesn't show the trashing. Use it
    // for its id and reread the task for its state.
    return made;
  }
  // Ids are kept as given, in order and with repeats, so a test can name a task twice or include
  // an id that doesn't exist.
  static Json idsOf(std::initializer_list<QString> ids) {
    Json out = Json::array();
    for (const QString& id : ids) out.push_back(toUtf8(id));
    return out;
  }
};

TEST_F(LifecycleToolsTest, TheFamilySitsBetweenThePageAndContentToolsWithItsHints) {
  const auto tools = buildTarpinTools(repository(), container().read(appFoldersProvider));
  QStringList names;
  for (const McpTool& tool : tools) names << tool.name;
  const qsizetype first = names.indexOf("mark_missed");
  EXPECT_EQ(first, names.indexOf("remove_attachment") + 1);
  // Takes as many names as the family has, starting at its first tool, so a missing, extra or
  // misplaced tool inside the family breaks the match.
  EXPECT_EQ(names.mid(first, kLifecycleFamily.size()), kLifecycleFamily);
  // This is less strict than the check on the start: other tools may stand between the family's
  // last one and "set_voice_note".
  EXPECT_LT(first + kLifecycleFamily.size() - 1, names.indexOf("set_voice_note"));

  // The names were collected in the order of tools, so a position in one list serves for the
  // other. The name has to exist, since indexOf gives -1 for an unknown one and that would index
  // outside the list.
  const auto tool = [&](const char* name) { return tools[names.indexOf(name)]; };
  // readOnly, destructive, idempotent; read-only tools carry neither of the other two.
  struct Hints {
    const char* name;
    bool readOnly, destructive, idempotent;
  };
  // Has one row for each of the 28 names in kLifecycleFamily, in a different order; the loop looks
  // tools up by name, so the order here is free.
  const Hints kHints[] = {
      {"mark_missed", false, false, false},      {"cancel_task", false, true, false},
      {"list_trash", true, false, false},        {"purge_task", false, true, false},
      {"empty_trash", false, true, false},       {"bulk_delete_tasks", false, true, false},
      {"bulk_move_tasks", false, false, false},  {"bulk_set_color", false, false, true},
      {"bulk_set_priority", false, false, true}, {"ungroup_tasks", false, false, false},
      {"move_task", false, false, false},        {"set_task_tags", false, false, true},
      {"add_task_tag", false, false, false},     {"remove_task_tag", false, true, false},
      {"list_tags_in_use", true, false, false},  {"remove_task_property", false, true, false},
      {"mark_partial", false, false, false},     {"restore_task", false, false, false},
      {"group_tasks", false, false, false},      {"set_task_color", false, false, true},
      {"set_task_focus", false, false, true},    {"set_task_rating", false, false, true},
      {"set_task_landmark", false, false, true}, {"set_task_icon", false, false, true},
      {"set_task_due_date", false, false, true}, {"list_tasks_tagged", true, false, false},
      {"set_task_property", false, false, true}, {"list_properties_in_use", true, false, false}};
  for (const Hints& expected : kHints) {
    // The hints are read from the tool's JSON form, so the check covers what a client receives.
    const Json hints = tool(expected.name).toJson()["annotations"];
    EXPECT_EQ(hints["readOnlyHint"], expected.readOnly) << expected.name;
    EXPECT_EQ(hints["openWorldHint"], false) << expected.name;
    // The loop moves on after this block, so the last two flags of a read-only row are not
    // compared with anything.
    if (expected.readOnly) {
      EXPECT_FALSE(hints.contains("destructiveHint")) << expected.name;
      continue;
    }
    EXPECT_EQ(hints["destructiveHint"], expected.destructive) << expected.name;
    EXPECT_EQ(hints["idempotentHint"], expected.idempotent) << expected.name;
  }

  // The whole schema is compared as text, so the order of keys matters as much as their values. It
  // offers four priorities, while _requiredPriority also accepts "anyhow".
  EXPECT_EQ(tool("bulk_set_priority").inputSchema.dump(),
            R"({"type":"object","properties":{"ids":{"type":"array","items":{"type":"string"},)"
            R"("description":"The task ids."},"priority":{"type":"string","enum":["none","low",)"
            R"("medium","high"]}},"required":["ids","priority"]})");
  EXPECT_EQ(tool("set_task_tags").inputSchema["properties"]["tags"].dump(),
            R"({"type":"array","items":{"type":"string"},"description":"The complete set of )"
            R"(tags. An empty array clears all tags."})");
  // A tool without arguments has no "required" key at all, not an empty list.
  EXPECT_EQ(tool("empty_trash").inputSchema.dump(), R"({"type":"object","properties":{}})");
  // Only the id is listed as required; the rating can be null, which clears it.
  EXPECT_EQ(tool("set_task_rating").inputSchema["required"].dump(), R"(["id"])");
}

TEST_F(LifecycleToolsTest, ColoursAreTheLowBitsOfTheTruncatedNumber) {
  const double kInfinity = std::numeric_limits<double>::infinity();
  // The number is first cut toward zero, then its lowest 32 bits are kept. So -1.9 becomes -1,
  // which is 0xFFFFFFFF, and 4294967301 is 2^32 + 5, which leaves 5. 1e300 is a multiple of 2^32
  // and leaves 0, as does the smallest 64-bit integer, while the largest unsigned one has all its
  // low bits set.
  const struct {
    Json color;
    quint32 stored;
  } kAccepted[] = {{4287323382LL, 4287323382u},
                   {4287323382.9, 4287323382u},
                   {-1, 0xFFFFFFFFu},
                   {-1.9, 0xFFFFFFFFu},
                   {4294967296.0 + 5, 5u},
                   {1e300, 0u},
                   {std::numeric_limits<std::uint64_t>::max(), 0xFFFFFFFFu},
                   {std::numeric_limits<std::int64_t>::min(), 0u}};
  for (const auto& [color, stored] : kAccepted) {
    EXPECT_EQ(_requiredColor(Json{{"color", color}}), stored) << color.dump();
  }
  const QString kSentence = "\"color\" is required and must be an ARGB integer";
  // An infinity has no integer part to take bits from, so it is refused, unlike the huge but
  // finite 1e300. Strings, booleans and a missing colour get the same sentence.
  for (const Json& args : {Json{{"color", "4287323382"}}, Json{{"color", kInfinity}},
                           Json{{"color", -kInfinity}}, Json{{"color", true}}, Json::object()}) {
    EXPECT_EQ(refusalOf([&] { _requiredColor(args); }), kSentence) << args.dump();
  }
}

TEST_F(LifecycleToolsTest, IdListsMustBeNonEmptyArraysOfStrings) {
  // Two sentences divide the cases: anything that isn't an array with entries gets the first, and
  // an array holding something other than a string gets the second. A bare "a" is therefore told
  // that ids are required.
  const QString kRequired = "\"ids\" is required and must be a non-empty array of task ids";
  const QString kStrings = "\"ids\" must be an array of strings";
  const struct {
    const char* args;
    QString refusal;
  } kCases[] = {{R"({})", kRequired},
                {R"({"ids": null})", kRequired},
                {R"({"ids": []})", kRequired},
                {R"({"ids": "a"})", kRequired},
                {R"({"ids": ["a", 3]})", kStrings}};
  for (const auto& [args, refusal] : kCases) {
    EXPECT_EQ(refusalOf([&] { _requiredIdList(Json::parse(args)); }), refusal) << args;
  }
  // The reader neither sorts nor removes repeats. The bulk tools' replies count the ids given, so
  // dropping a repeat here would change those numbers.
  EXPECT_EQ(_requiredIdList(Json::parse(R"({"ids": ["b", "a", "b"]})")),
            QStringList({"b", "a", "b"}));
}

TEST_F(LifecycleToolsTest, ShiftsAreWholeSecondsWithinAYearEitherWay) {
  // The shift keeps the exact amount, while the text rounds to the nearest minute with halves
  // going away from zero: -2.5 gives -150000 ms and "-3". The flag for the singular follows the
  // text, not the shift, so 0.75 moves by 45 seconds but reads as one minute. A small negative
  // shift such as -0.4 shows "0" without a minus sign.
  const struct {
    Json minutes;
    qint64 milliseconds;
    const char* reported;
    bool one;
  } kShifts[] = {{15, 900000, "15", false},
                 {"15", 900000, "15", false},
                 {1, 60000, "1", true},
                 {-1.5, -90000, "-2", false},
                 {0.4, 24000, "0", false},
                 {-0.4, -24000, "0", false},
                 {"0.75", 45000, "1", true},
                 {-2.5, -150000, "-3", false},
                 {525600, 31536000000, "525600", false},
                 {"-525600", -31536000000, "-525600", false}};
  for (const auto& [minutes, milliseconds, reported, one] : kShifts) {
    const MinuteShift by = _requiredShift(Json{{"minutes", minutes}});
    EXPECT_EQ(by.shift.count(), milliseconds) << minutes.dump();
    EXPECT_EQ(by.minutesText, reported) << minutes.dump();
    EXPECT_EQ(by.onlyOneMinute, one) << minutes.dump();
  }
  const double kInfinity = std::numeric_limits<double>::infinity();
  // The words "NaN" and "Infinity" are treated like any other text that isn't a number, and null
  // like a missing value.
  for (const Json& minutes : {Json("NaN"), Json("Infinity"), Json("soon"), Json()}) {
    EXPECT_EQ(refusalOf([&] {
                _requiredShift(Json{{"minutes", minutes}});
              }),
              "\"minutes\" is required and must be a number")
        << minutes.dump();
  }
  // These are numbers, only too large, so they get the range sentence. A real infinity and the
  // text "1e400" belong here too, and 525600.5 shows that the limit applies before rounding to
  // whole minutes.
  for (const Json& minutes : {Json("1e400"), Json(kInfinity), Json(-kInfinity), Json(525600.5),
                              Json(1.6e11), Json(-1e300)}) {
    EXPECT_EQ(refusalOf([&] {
                _requiredShift(Json{{"minutes", minutes}});
              }),
              "\"minutes\" must be between -525600 and 525600.")
        << minutes.dump();
  }
}

TEST_F(LifecycleToolsTest, PrioritiesAreTrimmedNamesOfAllFive) {
  EXPECT_EQ(_requiredPriority(Json{{"priority", " high "}}), TaskPriority::high);
  EXPECT_EQ(_requiredPriority(Json{{"priority", "anyhow"}}), TaskPriority::anyhow);
  // Spaces around a name are removed, but letter case must match, so "High" is refused although "
  // high " passes.
  for (const char* name : {"urgent", "High"}) {
    EXPECT_EQ(refusalOf([&] {
                _requiredPriority(Json{{"priority", name}});
              }),
              "\"priority\" must be one of: none, low, medium, high, anyhow");
  }
  EXPECT_EQ(refusalOf([&] { _requiredPriority(Json::object()); }),
            "\"priority\" is required and must be a non-empty string");
}

TEST_F(LifecycleToolsTest, StatesAreMarkedWithTheirSentences) {
  // The space at the end is deliberate: the replies quote the title as it stands, without trimming
  // it.
  const TaskBlock essay = task("Essay ");
  EXPECT_EQ(call("mark_missed", Json{{"id", toUtf8(essay.id)}}).text, "Marked \"Essay \" missed.");
  EXPECT_EQ(reread(essay.id).state, "missed");
  EXPECT_EQ(undo().state().undoLabel, "Mark missed");

  // The ratio is limited to the range 0 to 1 before it is stored, so 1.7 becomes 1.0 and -2
  // becomes 0. The reply rounds to whole percent, turning 0.125 into 13%, while the stored value
  // stays 0.125.
  const struct {
    Json ratio;
    double stored;
    const char* reply;
  } kPartial[] = {{1.7, 1.0, "Marked \"Essay \" 100% done."},
                  {0.125, 0.125, "Marked \"Essay \" 13% done."},
                  {"0.5", 0.5, "Marked \"Essay \" 50% done."},
                  {-2, 0.0, "Marked \"Essay \" 0% done."}};
  for (const auto& [ratio, stored, reply] : kPartial) {
    EXPECT_EQ(call("mark_partial", Json{{"id", toUtf8(essay.id)}, {"ratio", ratio}}).text, reply);
    // Comparing doubles for equality works here because 0, 0.125, 0.5 and 1 all have exact binary
    // forms.
    EXPECT_EQ(reread(essay.id).completionRatio, stored);
    // The state stays "partial" even at 0% and 100%; the tool doesn't switch to another state at
    // the ends of the range.
    EXPECT_EQ(reread(essay.id).state, "partial");
  }

  // A new task is used because the first one is already partial, and a refused call that still
  // wrote something would not stand out there.
  const TaskBlock draft = task("Draft");
  // A ratio too large to represent gets the same sentence as text that isn't a number. This
  // differs from "minutes", where such values are reported as out of range.
  for (const Json& ratio :
       {Json("NaN"), Json("1e400"), Json(std::numeric_limits<double>::infinity()), Json()}) {
    const auto refused = call("mark_partial", Json{{"id", toUtf8(draft.id)}, {"ratio", ratio}});
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.text, "\"ratio\" is required and must be a number") << ratio.dump();
    EXPECT_EQ(reread(draft.id).state, "upcoming");
    EXPECT_EQ(reread(draft.id).completionRatio, 0.0);
  }

  EXPECT_EQ(call("cancel_task", Json{{"id", toUtf8(draft.id)}}).text, "Cancelled \"Draft\".");
  EXPECT_EQ(reread(draft.id).state, "cancelled");
  EXPECT_EQ(call("cancel_task", R"({"id": "nope"})").text,
            "No task with id \"nope\". Use list_tasks or search_tasks to find one.");
}

TEST_F(LifecycleToolsTest, TheTrashListsNewestFirstUpToItsLimit) {
  EXPECT_EQ(call("list_trash").text, "Trash is empty.");
  QStringList newestFirst;
  // Each id goes to the front, so index 0 holds Task 50 and index 49 holds Task 1.
  for (int i = 0; i < 51; ++i) newestFirst.prepend(trashed(QStringLiteral("Task %1").arg(i)).id);

  const QStringList lines = call("list_trash").text.split('\n');
  // Without a limit, 50 tasks are shown. With 51 in the trash that makes 50 task lines and one
  // closing line, which stands for Task 0, the oldest.
  ASSERT_EQ(lines.size(), 51);
  EXPECT_EQ(lines.first(), QStringLiteral("Task 50  [%1]").arg(newestFirst.first()));
  EXPECT_EQ(lines.at(49), QStringLiteral("Task 1  [%1]").arg(newestFirst.at(49)));
  EXPECT_EQ(lines.last(), "… and 1 more.");

  // A number in a string and a decimal without a fraction both count as 3, leaving 51 - 3 = 48 for
  // the closing line.
  for (const char* limit : {R"({"limit": "3"})", R"({"limit": 3.0})"}) {
    EXPECT_EQ(
        call("list_trash", limit).text.split('\n'),
        QStringList({QStringLiteral("Task 50  [%1]").arg(newestFirst.at(0)),
                     QStringLiteral("Task 49  [%1]").arg(newestFirst.at(1)),
                     QStringLiteral("Task 48  [%1]").arg(newestFirst.at(2)), "… and 48 more."}))
        << limit;
  }
  // The number of lines is again 51, but now every line is a task, since nothing is left over to
  // announce.
  EXPECT_EQ(call("list_trash", R"({"limit": 51})").text.split('\n').size(), 51);
  for (const char* limit : {R"({"limit": 0})", R"({"limit": -3})"})
    EXPECT_EQ(call("list_trash", limit).text, "limit must be at least 1") << limit;
  EXPECT_EQ(call("list_trash", R"({"limit": 2.5})").text, "\"limit\" must be a whole number");

  const TaskBlock blank = trashed("   ");
  // The blank task was trashed last and so comes first. Taking only the first line skips the
  // closing line that a limit of 1 produces.
  EXPECT_EQ(call("list_trash", R"({"limit": 1})").text.section('\n', 0, 0),
            QStringLiteral("(untitled)  [%1]").arg(blank.id));
}

TEST_F(LifecycleToolsTest, RestoreAndPurgeTakeOnlyTrashedTasks) {
  const TaskBlock live = task("Live");
  const TaskBlock gone = trashed("Gone");
  const TaskBlock kept = trashed("Kept");
  // A live task is answered exactly like an unknown id. This matters most for purge_task, which
  // must not remove a task that was never trashed.
  for (const char* tool : {"restore_task", "purge_task"}) {
    for (const QString& id : {live.id, QStringLiteral("unknown")}) {
      const auto refused = call(tool, Json{{"id", toUtf8(id)}});
      EXPECT_TRUE(refused.isError);
      EXPECT_EQ(
          refused.text,
          QStringLiteral("No deleted task with id \"%1\". Use list_trash to find one.").arg(id));
    }
  }
  EXPECT_FALSE(reread(live.id).deleted);

  EXPECT_EQ(call("restore_task", Json{{"id", toUtf8(kept.id)}}).text, "Restored \"Kept\".");
  EXPECT_FALSE(reread(kept.id).deleted);
  EXPECT_EQ(undo().state().undoLabel, "Restore block");

  // Counted just before the purge, because the restore above recorded a step of its own. A purge
  // leaves nothing to undo and must not add one.
  const int steps = undo().undoCount();
  EXPECT_EQ(call("purge_task", Json{{"id", toUtf8(gone.id)}}).text,
            "Permanently removed \"Gone\".");
  // The outer value is the outcome of the read, and the optional inside it tells whether a row
  // exists; after a purge the row itself is gone, not just flagged.
  EXPECT_FALSE(db().getBlock(gone.id).value().has_value());
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(LifecycleToolsTest, EmptyingTheTrashCountsWhatItRemovedAndRecordsNoStep) {
  const TaskBlock old = trashed("Old");
  const TaskBlock live = task("Live");
  // Taken after the setup, so only the two empty_trash calls could change the count.
  const int steps = undo().undoCount();
  EXPECT_EQ(call("empty_trash").text, "Emptied the trash — 1 task gone for good.");
  EXPECT_EQ(call("empty_trash").text, "Trash is already empty.");
  EXPECT_FALSE(db().getBlock(old.id).value().has_value());
  // Emptying must leave tasks outside the trash in the database.
  EXPECT_TRUE(db().getBlock(live.id).value().has_value());
  EXPECT_EQ(undo().undoCount(), steps);

  trashed("One");
  trashed("Two");
  EXPECT_EQ(call("empty_trash").text, "Emptied the trash — 2 tasks gone for good.");
}

TEST_F(LifecycleToolsTest, BulkDeletesCountTheIdsGivenAndLabelTheRowsChanged) {
  const TaskBlock a = task("A");
  const TaskBlock b = task("B");
  // The reply and the undo label count different things: two ids were given, but only one row
  // changed. The label keeps the plural "blocks" even for one.
  EXPECT_EQ(call("bulk_delete_tasks", Json{{"ids", idsOf({a.id, "unknown"})}}).text,
            "Deleted 2 tasks.");
  EXPECT_TRUE(reread(a.id).deleted);
  EXPECT_EQ(undo().state().undoLabel, "Delete 1 blocks");
  // A task named twice is trashed once.
  EXPECT_EQ(call("bulk_delete_tasks", Json{{"ids", idsOf({b.id, b.id})}}).text, "Deleted 2 tasks.");
  EXPECT_EQ(undo().state().undoLabel, "Delete 1 blocks");
  // An id that matches nothing still counts, so the reply says one task although no row changed.
  EXPECT_EQ(call("bulk_delete_tasks", Json{{"ids", idsOf({"unknown"})}}).text, "Deleted 1 task.");
}

TEST_F(LifecycleToolsTest, BulkMovesShiftEveryTaskOrNone) {
  const TaskBlock a = at("A", 9);
  const TaskBlock b = at("B", 11);
  const struct {
    Json minutes;
    qint64 seconds;
    const char* reply;
  } kMoves[] = {{"15", 900, "Moved 2 tasks by 15 minutes."},
                {1, 60, "Moved 2 tasks by 1 minute."},
                {-1.5, -90, "Moved 2 tasks by -2 minutes."},
                {0.4, 24, "Moved 2 tasks by 0 minutes."},
                {0, 0, "Moved 2 tasks by 0 minutes."}};
  // Moves add up from row to row, so each check compares with the start before the first move. The
  // sum after the last row is 900 + 60 - 90 + 24 + 0 = 894 seconds, which shows that the 24
  // seconds reported as "0 minutes" did take effect.
  qint64 total = 0;
  for (const auto& [minutes, seconds, reply] : kMoves) {
    EXPECT_EQ(
        call("bulk_move_tasks", Json{{"ids", idsOf({a.id, b.id})}, {"minutes", minutes}}).text,
        reply);
    total += seconds;
    EXPECT_EQ(a.start.secsTo(reread(a.id).start), total) << minutes.dump();
    EXPECT_EQ(b.end.secsTo(reread(b.id).end), total) << minutes.dump();
  }
  EXPECT_EQ(call("bulk_move_tasks", Json{{"ids", idsOf({a.id})}, {"minutes", 0}}).text,
            "Moved 1 task by 0 minutes.");

  // A lands on C, which is not moving: nothing moves, not even B.
  at("C", 13);
  const TaskBlock beforeA = reread(a.id);
  const TaskBlock beforeB = reread(b.id);
  // A now starts at 09:14:54, so 240 minutes would put it at 13:14:54, inside C's hour from 13:00.
  // B would land at 15:14:54, where nothing is in the way, so its unchanged start proves that one
  // collision holds back the whole call.
  EXPECT_EQ(call("bulk_move_tasks", Json{{"ids", idsOf({a.id, b.id})}, {"minutes", 240}}).text,
            "Did not move them: at least one would land on another task in its lane at the new "
            "time, so nothing moved. Try a different shift.");
  EXPECT_EQ(reread(a.id).start, beforeA.start);
  EXPECT_EQ(reread(b.id).start, beforeB.start);

  // The text "NaN" isn't a number at all, while infinity is one beyond the limit, so the sentences
  // differ; neither moves the task.
  const std::pair<Json, const char*> refusals[] = {
      {"NaN", "\"minutes\" is required and must be a number"},
      {std::numeric_limits<double>::infinity(), "\"minutes\" must be between -525600 and 525600."}};
  for (const auto& [minutes, refusal] : refusals) {
    const auto refused =
        call("bulk_move_tasks", Json{{"ids", idsOf({a.id})}, {"minutes", minutes}});
    EXPECT_EQ(refused.text, refusal);
    EXPECT_EQ(reread(a.id).start, beforeA.start);
  }
}

TEST_F(LifecycleToolsTest, BulkColoursAndPrioritiesReachEveryTaskNamed) {
  const TaskBlock a = task("A");
  const TaskBlock b = task("B");
  // The third id matches no task, so below the replies say 3 while the undo labels say 2.
  const Json both = idsOf({a.id, b.id, "unknown"});
  EXPECT_EQ(call("bulk_set_color", Json{{"ids", both}, {"color", 4287323382LL}}).text,
            "Recoloured 3 tasks.");
  EXPECT_EQ(reread(b.id).colorValue, 4287323382u);
  EXPECT_EQ(undo().state().undoLabel, "Recolor 2 blocks");
  // Gives A a colour one below B's, with the fraction cut off again. The refused calls that follow
  // name both tasks, so A keeping this value shows that nothing was written.
  EXPECT_EQ(call("bulk_set_color", Json{{"ids", idsOf({a.id})}, {"color", 4287323381.9}}).text,
            "Recoloured 1 task.");
  EXPECT_EQ(reread(a.id).colorValue, 4287323381u);

  const double kInfinity = std::numeric_limits<double>::infinity();
  for (const Json& color : {Json("4287323382"), Json(kInfinity)}) {
    const auto refused = call("bulk_set_color", Json{{"ids", both}, {"color", color}});
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.text, "\"color\" is required and must be an ARGB integer");
    EXPECT_EQ(reread(a.id).colorValue, 4287323381u);
  }

  EXPECT_EQ(call("bulk_set_priority", Json{{"ids", both}, {"priority", " high "}}).text,
            "Set priority on 3 tasks.");
  EXPECT_EQ(TaskBlockX::taskPriority(reread(a.id)), TaskPriority::high);
  EXPECT_EQ(undo().state().undoLabel, "Set priority on 2 blocks");
  // B alone gets "anyhow", which sets it apart from A's "high" before the refused call tries to
  // change both.
  EXPECT_EQ(call("bulk_set_priority", Json{{"ids", idsOf({b.id})}, {"priority", "anyhow"}}).text,
            "Set priority on 1 task.");
  EXPECT_EQ(TaskBlockX::taskPriority(reread(b.id)), TaskPriority::anyhow);
  EXPECT_EQ(call("bulk_set_priority", Json{{"ids", both}, {"priority", "urgent"}}).text,
            "\"priority\" must be one of: none, low, medium, high, anyhow");
  EXPECT_EQ(TaskBlockX::taskPriority(reread(b.id)), TaskPriority::anyhow);
}

TEST_F(LifecycleToolsTest, GroupsAreMadeForAnyIdsAndUndoneWithoutAStepWhenUnused) {
  const TaskBlock solo = task("Solo");
  // A single id is enough to form a group. The reply carries the new group's id in brackets, which
  // is what ungroup_tasks takes.
  const QString reply = call("group_tasks", Json{{"ids", idsOf({solo.id})}}).text;
  // Falling back to an empty string lets a missing group fail the next check instead of throwing
  // here.
  const QString groupId = reread(solo.id).groupId.value_or(QString());
  EXPECT_FALSE(groupId.isEmpty());
  EXPECT_EQ(reply, QStringLiteral("Grouped 1 task [%1].").arg(groupId));
  EXPECT_EQ(undo().state().undoLabel, "Group blocks");

  // An unknown group gets the usual success sentence, but since no task belongs to it, no undo
  // step may be added.
  const int steps = undo().undoCount();
  EXPECT_EQ(call("ungroup_tasks", R"({"groupId": "no-such-group"})").text,
            "Ungrouped [no-such-group].");
  EXPECT_EQ(undo().undoCount(), steps);

  EXPECT_EQ(call("ungroup_tasks", Json{{"groupId", toUtf8(groupId)}}).text,
            QStringLiteral("Ungrouped [%1].").arg(groupId));
  // Ungrouping empties the field on the task instead of leaving an id behind, and this time the
  // change is recorded as a step.
  EXPECT_FALSE(reread(solo.id).groupId.has_value());
  EXPECT_EQ(undo().state().undoLabel, "Ungroup blocks");
}

}  // namespace
}  // namespace nolvex
