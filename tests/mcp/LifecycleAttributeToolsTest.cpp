// The lifecycle family's tools for one attribute of a task, its tags and its free-form fields.

#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskProperty.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

// Holds one task, made anew in SetUp, for the tools to work on. A test sends a call through
// onPlan, which returns the reply text, then checks the effect through stored, since the copy in
// plan keeps the values it had at creation.
class LifecycleAttributeToolsTest : public testing::ToolFixture {
 protected:
  void SetUp() override { plan = task("Plan"); }

  // Calls the tool on the task "Plan" with these further arguments.
  Reply onPlan(const char* tool, Json arguments = Json::object()) {
    // The id is written last, so an "id" among the arguments would be overwritten. The arguments
    // are taken by value, which leaves the caller's object as it was.
    arguments["id"] = toUtf8(plan.id);
    return call(tool, arguments);
  }
  TaskBlock stored() { return reread(plan.id); }
  // Makes a block of one hour (3600 seconds) on the given lane, so tests can decide which lanes
  // are occupied at a moment.
  TaskBlock at(const QString& title, const QDateTime& start, const QString& lane) {
    return repository()
        ->tasks()
        .createBlock(start, start.addSecs(3600), {.title = title, .trackId = lane})
        .value();
  }

  TaskBlock plan;
};

TEST_F(LifecycleAttributeToolsTest, ColourFocusAndLandmarkFlags) {
  // The fraction is cut off, not rounded: 4287323382.9 is stored as 4287323382, a value that needs
  // all 32 unsigned bits.
  EXPECT_EQ(onPlan("set_task_color", {{"color", 4287323382.9}}).text, "Recoloured \"Plan\".");
  EXPECT_EQ(stored().colorValue, 4287323382u);
  // Digits in a string are refused for a colour, although set_task_rating accepts "4".
  EXPECT_EQ(onPlan("set_task_color", {{"color", "1"}}).text,
            "\"color\" is required and must be an ARGB integer");

  // The pointer to member lets one loop check both tools, each against its own field of TaskBlock.
  const struct {
    const char* tool;
    const char* key;
    bool TaskBlock::*flag;
    const char* on;
    const char* off;
  } kFlags[] = {{"set_task_focus", "focus", &TaskBlock::highFocus,
                 "Flagged \"Plan\" for deep focus.", "Unflagged \"Plan\" for deep focus."},
                {"set_task_landmark", "landmark", &TaskBlock::neverExpires,
                 "\"Plan\" is now a landmark.", "\"Plan\" is a deadline again."}};
  for (const auto& [tool, key, flag, on, off] : kFlags) {
    EXPECT_EQ(onPlan(tool, {{key, true}}).text, on);
    EXPECT_TRUE(stored().*flag) << tool;
    const QString quoted = QStringLiteral("\"%1\" ").arg(QLatin1String(key));
    // Neither the word "no" nor the number 1 passes for a boolean, while the string "false" does
    // further down.
    for (const Json& refused : {Json("no"), Json(1)}) {
      const Reply reply = onPlan(tool, {{key, refused}});
      EXPECT_TRUE(reply.isError);
      EXPECT_EQ(reply.text, quoted + "must be true or false");
    }
    EXPECT_EQ(onPlan(tool).text, quoted + "is required and must be true or false");
    // The flag was switched on before the refused calls, so a refusal that fell back to false
    // would show here.
    EXPECT_TRUE(stored().*flag) << tool;
    EXPECT_EQ(onPlan(tool, {{key, "false"}}).text, off);
    EXPECT_FALSE(stored().*flag) << tool;
  }
  // The loop ends by switching the landmark flag off, so that change is the newest undo step.
  EXPECT_EQ(undo().state().undoLabel, "Expires again");
}

TEST_F(LifecycleAttributeToolsTest, RatingsAreWholeStarsFromOneToFive) {
  // The rows build on one another: the 5 stored by the second row must outlast the three refusals
  // after it, until null clears the rating. Reordering them changes the expected values in the
  // last column.
  const struct {
    Json rating;
    const char* reply;
    std::optional<int> stored;
  } kRatings[] = {{"4", "Rated \"Plan\" 4★.", 4},
                  {5, "Rated \"Plan\" 5★.", 5},
                  {0, "\"rating\" must be between 1 and 5.", 5},
                  {6, "\"rating\" must be between 1 and 5.", 5},
                  {4.5, "\"rating\" must be a whole number", 5},
                  {nullptr, "Cleared the rating on \"Plan\".", std::nullopt}};
  for (const auto& [rating, reply, rated] : kRatings) {
    EXPECT_EQ(onPlan("set_task_rating", {{"rating", rating}}).text, reply) << rating.dump();
    EXPECT_EQ(stored().rating, rated) << rating.dump();
  }
}

TEST_F(LifecycleAttributeToolsTest, MovingATaskShiftsItOntoAFreeLaneOrRefuses) {
  const QDateTime nine(QDate(2025, 6, 10), QTime(9, 0));
  const TaskBlock talk = at("Talk", nine, "default");
  const auto move = [&](const Json& minutes) {
    return call("move_task", Json{{"id", toUtf8(talk.id)}, {"minutes", minutes}}).text;
  };
  EXPECT_EQ(move(1), "Moved \"Talk\" by 1 minute.");
  EXPECT_EQ(reread(talk.id).start, nine.addSecs(60));
  EXPECT_EQ(undo().state().undoLabel, "Move block");
  // The shift is exact while the sentence is rounded: -1.5 minutes takes the start from 09:01:00
  // back to 08:59:30, yet the reply says -2.
  EXPECT_EQ(move(-1.5), "Moved \"Talk\" by -2 minutes.");
  EXPECT_EQ(reread(talk.id).start, nine.addSecs(-30));
  // A shift of zero is reported like a success but adds no undo step, so the count taken here has
  // to stay the same.
  const int steps = undo().undoCount();
  EXPECT_EQ(move(0), "Moved \"Talk\" by 0 minutes.");
  EXPECT_EQ(undo().undoCount(), steps);
  // The text "1e400" is too big for a double, yet it gets the range sentence, not the one for text
  // that isn't a number, such as "soon".
  EXPECT_EQ(move("1e400"), "\"minutes\" must be between -525600 and 525600.");
  EXPECT_EQ(move(1e15), "\"minutes\" must be between -525600 and 525600.");
  EXPECT_EQ(move("soon"), "\"minutes\" is required and must be a number");

  // Every lane is taken an hour later.
  const Tracks lanes = db().getAllTracks().value();
  // Talk now runs from 08:59:30 to 09:59:30, so a block starting at 09:59:30 touches it without
  // overlapping, even on its own lane. Moving Talk by 60 minutes then puts it exactly on these
  // blocks, whichever lane is tried.
  for (const Track& lane : lanes) at("Busy", nine.addSecs(3600 - 30), lane.id);
  EXPECT_EQ(move(60),
            "Did not move \"Talk\": every lane is already taken at that time. Pick another time, "
            "or ask the owner to add a lane.");
  EXPECT_EQ(reread(talk.id).start, nine.addSecs(-30));
}

TEST_F(LifecycleAttributeToolsTest, IconsAndDueDates) {
  EXPECT_EQ(onPlan("set_task_icon", {{"icon", "rocket"}}).text,
            "Set the icon on \"Plan\" to rocket.");
  EXPECT_EQ(stored().icon, "rocket");
  // An icon made of spaces counts as none and clears the field.
  EXPECT_EQ(onPlan("set_task_icon", {{"icon", "  "}}).text, "Cleared the icon on \"Plan\".");
  EXPECT_FALSE(stored().icon.has_value());

  // A date without a time is expected to mean midnight in local time.
  const QDateTime midnight(QDate(2026, 8, 17), QTime(0, 0));
  EXPECT_EQ(onPlan("set_task_due_date", {{"due", "2026-08-17"}}).text,
            "Due date for \"Plan\" set to Aug 17, 2026.");
  EXPECT_EQ(stored().dueAt, midnight);
  // An empty string is refused, not read as a wish to clear; null does that below. After each
  // refusal the midnight set above must still be stored.
  const struct {
    Json due;
    const char* refusal;
  } kRefused[] = {
      {"", "\"due\" must be an ISO 8601 date string"},
      {7, "\"due\" must be an ISO 8601 date string"},
      {"Friday", "\"due\" is not a readable date. Use ISO 8601, e.g. 2026-08-17T09:00:00."}};
  for (const auto& [due, refusal] : kRefused) {
    EXPECT_EQ(onPlan("set_task_due_date", {{"due", due}}).text, refusal) << due.dump();
    EXPECT_EQ(stored().dueAt, midnight) << due.dump();
  }
  EXPECT_EQ(onPlan("set_task_due_date", {{"due", "2026-08-17T09:00:00Z"}}).text,
            "Due date for \"Plan\" set to Aug 17, 2026.");
  // The Z makes the input 09:00 UTC, and the same instant is expected in local time, for example
  // 11:00 where local time is two hours ahead.
  EXPECT_EQ(stored().dueAt, QDateTime(QDate(2026, 8, 17), QTime(9, 0), Qt::UTC).toLocalTime());
  EXPECT_EQ(onPlan("set_task_due_date", {{"due", nullptr}}).text,
            "Cleared the deadline on \"Plan\".");
  EXPECT_FALSE(stored().dueAt.has_value());
}

TEST_F(LifecycleAttributeToolsTest, ADroppedTagListIsRefusedAndAnEmptyOneClears) {
  // The 3 is skipped without an error, and "Deep Work" is stored as "deep-work".
  onPlan("set_task_tags", {{"tags", Json::array({"Deep Work", 3})}});
  EXPECT_EQ(TaskBlockX::tags(stored()), QStringList({"deep-work"}));
  // Leaving the list out and sending null are both refused, because reading either as an empty
  // list would wipe the tags already there.
  for (const Json& missing : {Json::object(), Json{{"tags", nullptr}}}) {
    const Reply refused = onPlan("set_task_tags", missing);
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(refused.text, "\"tags\" is required and must be an array of strings");
    EXPECT_EQ(TaskBlockX::tags(stored()), QStringList({"deep-work"}));
  }
  EXPECT_EQ(onPlan("set_task_tags", {{"tags", "deep"}}).text,
            "\"tags\" must be an array of strings");
  // An explicit empty array is how a caller clears the tags.
  EXPECT_EQ(onPlan("set_task_tags", {{"tags", Json::array()}}).text,
            "Cleared the tags on \"Plan\".");
  EXPECT_TRUE(TaskBlockX::tags(stored()).isEmpty());
}

TEST_F(LifecycleAttributeToolsTest, TagsAreSetAddedRemovedAndCounted) {
  EXPECT_EQ(onPlan("set_task_tags", {{"tags", Json::array({"Deep Work", 3, "home"})}}).text,
            "Set tags on \"Plan\": Deep Work, home.");
  // The tag is normalised before it is compared, so " Deep Work " matches the stored "deep-work"
  // and adds no second entry.
  EXPECT_EQ(onPlan("add_task_tag", {{"tag", " Deep Work "}}).text,
            "Tagged \"Plan\" with \"Deep Work\".");
  EXPECT_EQ(TaskBlockX::tags(stored()), QStringList({"deep-work", "home"}));

  // Removing a tag the task doesn't carry still answers as if it had worked and records a step,
  // unlike a move by zero.
  const int steps = undo().undoCount();
  EXPECT_EQ(onPlan("remove_task_tag", {{"tag", "errands"}}).text,
            "Removed the tag \"errands\" from \"Plan\".");
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, "Set tags");
  // The reply repeats the caller's spelling, while the match is made on the normalised "home".
  EXPECT_EQ(onPlan("remove_task_tag", {{"tag", "HOME"}}).text,
            "Removed the tag \"HOME\" from \"Plan\".");
  EXPECT_EQ(TaskBlockX::tags(stored()), QStringList({"deep-work"}));

  EXPECT_EQ(call("list_tags_in_use").text, "deep-work (1)");
  const TaskBlock other = task("  ");
  onPlan("set_task_tags", {{"tags", Json::array({"zeta", "alpha"})}});
  // The two tasks get the same tags in opposite order. Both counts are 2, and alpha is listed
  // first even though "Plan" was given zeta first.
  call("set_task_tags", Json{{"id", toUtf8(other.id)}, {"tags", Json::array({"alpha", "zeta"})}});
  EXPECT_EQ(call("list_tags_in_use").text, "alpha (2)\nzeta (2)");
  EXPECT_EQ(call("list_tasks_tagged", R"({"tag": " Alpha "})").text.split('\n').size(), 2);
  EXPECT_TRUE(call("list_tasks_tagged", R"({"tag": "alpha"})")
                  .text.contains(QStringLiteral("(untitled)  [%1]").arg(other.id)));
  // A tag with no letters or digits isn't refused; it simply finds nothing, and the reply shows it
  // trimmed.
  EXPECT_EQ(call("list_tasks_tagged", R"({"tag": " !! "})").text, "No tasks tagged \"!!\".");
  EXPECT_EQ(call("list_tasks_tagged", R"({})").text,
            "\"tag\" is required and must be a non-empty string");
}

TEST_F(LifecycleAttributeToolsTest, FieldsAreSetRemovedAndCounted) {
  EXPECT_EQ(call("list_properties_in_use").text, "No fields in use.");
  // The reply keeps the caller's capital letter, but the name is stored trimmed and in lower case;
  // the value is stored as given.
  EXPECT_EQ(onPlan("set_task_property", {{"name", "  Budget  "}, {"value", "$400"}}).text,
            "Set \"Budget\" to \"$400\" on \"Plan\".");
  const QList<TaskProperty> fields = TaskBlockX::properties(stored());
  ASSERT_EQ(fields.size(), 1);
  EXPECT_EQ(fields.first().name, "budget");
  EXPECT_EQ(fields.first().value, "$400");
  EXPECT_EQ(undo().state().undoLabel, "Set field");
  EXPECT_EQ(call("list_properties_in_use").text, "budget (1)");

  // A missing value must not be taken for a blank one, since a value of spaces removes the field,
  // as the last call of this group shows.
  EXPECT_EQ(onPlan("set_task_property", {{"name", "Budget"}}).text,
            "\"value\" is required and must be a non-empty string");
  EXPECT_EQ(TaskBlockX::properties(stored()).size(), 1);
  EXPECT_EQ(onPlan("set_task_property", {{"name", " "}, {"value", "x"}}).text,
            "\"name\" is required and must be a non-empty string");
  EXPECT_EQ(onPlan("set_task_property", {{"name", "Budget"}, {"value", "  "}}).text,
            "Removed the field \"Budget\" from \"Plan\".");
  EXPECT_TRUE(TaskBlockX::properties(stored()).isEmpty());

  onPlan("set_task_property", {{"name", "Room"}, {"value", "4B"}});
  EXPECT_EQ(onPlan("remove_task_property", {{"name", "room"}}).text,
            "Removed the field \"room\" from \"Plan\".");
  EXPECT_TRUE(TaskBlockX::properties(stored()).isEmpty());
  // The field is already gone, and the answer is the same as when it was there.
  EXPECT_EQ(onPlan("remove_task_property", {{"name", "room"}}).text,
            "Removed the field \"room\" from \"Plan\".");
}

}  // namespace
}  // namespace nolvex
