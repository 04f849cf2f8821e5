/*
 * Calls the pin, lane and search tools by name through call() and checks the exact reply sentence,
 * in many places together with what the database holds afterwards. Data is seeded either by a tool
 * or directly through repository(), and pin(), laneNames() and laneExists() read db() afresh, so a
 * change can be checked apart from the reply. Replies carry ids in square brackets, which idIn()
 * takes out for the next call. The sentences themselves are under test, so rewording a reply means
 * changing the expectation here as well.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "models/board/BoardItemKind.h"
#include "state/repository/BoardStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex {
namespace {

class WorkspaceToolsTest : public testing::ToolFixture {
 protected:
  // A miss is recorded as a failure, but the test runs on with a default-made Pin, so field checks
  // after it can fail too. The "no pin" message is then the one to read first.
  Pin pin(const QString& id) {
    const Pins pins = db().getAllPins().value();
    for (const Pin& stored : pins)
      if (stored.id == id) return stored;
    ADD_FAILURE() << "no pin " << id.toStdString();
    return {};
  }
  // Names come in the order getAllTracks() gives them, so comparing this list checks lane order as
  // well as content.
  QStringList laneNames() {
    QStringList names;
    const Tracks lanes = db().getAllTracks().value();
    for (const Track& lane : lanes) names << lane.name;
    return names;
  }
  bool laneExists(const QString& id) {
    const Tracks lanes = db().getAllTracks().value();
    for (const Track& lane : lanes)
      if (lane.id == id) return true;
    return false;
  }
  // Each task takes the same hour, 09:00 to 10:00, since addSecs() counts in seconds. Two tasks
  // made here therefore overlap in time and differ by title and lane.
  TaskBlock onLane(const QString& title, const QString& laneId) {
    const QDateTime start(QDate(2025, 6, 11), QTime(9, 0));
    return repository()
        ->tasks()
        .createBlock(start, start.addSecs(3600), {.title = title, .trackId = laneId})
        .value();
  }
};

// State carries over from step to step: the pin without text is recoloured and at last deleted, so
// the final count of 1 is the tinted pin.
TEST_F(WorkspaceToolsTest, PinsAreAddedListedAndChanged) {
  EXPECT_EQ(call("list_pins").text, "No pins.");
  const QString empty = idIn(call("add_pin").text);
  const Pin made = pin(empty);
  EXPECT_EQ(made.body, "");
  // No colour was sent, so the stored one must come from the automatic set. The cast compares the
  // low 32 bits as an unsigned number.
  EXPECT_TRUE(std::find(TaskStore::kAutoColors.begin(), TaskStore::kAutoColors.end(),
                        static_cast<quint32>(made.colorValue)) != TaskStore::kAutoColors.end());
  // The colour goes in as decimal text: 4278190335 is 0xFF0000FF. The leading space and the line
  // break of the body are kept, as the listing below shows.
  const QString tinted =
      idIn(call("add_pin", Json{{"body", " Milk\nEggs"}, {"color", "4278190335"}}).text);
  EXPECT_EQ(pin(tinted).colorValue, 0xFF0000FF);
  // The flag is accepted as the text "true" here and as a real boolean further down.
  EXPECT_EQ(call("set_pin_collapsed", Json{{"id", toUtf8(tinted)}, {"collapsed", "true"}}).text,
            "Collapsed the pin.");
  EXPECT_EQ(call("list_pins").text,
            "(empty)  [" + empty + "]\n Milk\nEggs (collapsed)  [" + tinted + "]");

  EXPECT_EQ(call("set_pin_collapsed", Json{{"id", toUtf8(tinted)}, {"collapsed", false}}).text,
            "Expanded the pin.");
  EXPECT_FALSE(pin(tinted).collapsed);
  // An empty body is a valid text for a pin and is not treated as a missing argument.
  EXPECT_EQ(call("set_pin_text", Json{{"id", toUtf8(empty)}, {"body", ""}}).text,
            "Updated the pin.");
  // In 32 bits, -1 has the same bit pattern as 0xFFFFFFFF, and that unsigned form is what gets
  // stored.
  EXPECT_EQ(call("set_pin_color", Json{{"id", toUtf8(empty)}, {"color", -1}}).text,
            "Recoloured the pin.");
  EXPECT_EQ(pin(empty).colorValue, 0xFFFFFFFF);
  EXPECT_EQ(call("delete_pin", Json{{"id", toUtf8(empty)}}).text, "Removed the pin.");
  EXPECT_EQ(db().getAllPins().value().size(), 1);
}

TEST_F(WorkspaceToolsTest, PinArgumentsAreRefusedWithTheirOwnSentences) {
  const QString id = idIn(call("add_pin", Json{{"body", "Note"}, {"color", 0xFF112233}}).text);
  struct Case {
    const char* tool;
    Json arguments;
    const char* refusal;
  };
  const char* kColour = "\"color\" is required and must be an ARGB integer";
  // The numbers are ones a signed 64-bit integer cannot carry: 1e300 is far too large, NaN has no
  // integer value, and 18446744073709551615 is 2^64 - 1, which would wrap to -1, a colour the tool
  // accepts. The digits sent as text are refused here although add_pin takes them. The wording
  // also tells a missing "collapsed" from one of the wrong type.
  const Case cases[] = {
      {"set_pin_color", {{"id", toUtf8(id)}, {"color", "4278190335"}}, kColour},
      {"set_pin_color", {{"id", toUtf8(id)}}, kColour},
      {"set_pin_color", {{"id", toUtf8(id)}, {"color", nullptr}}, kColour},
      {"set_pin_color", {{"id", toUtf8(id)}, {"color", 1e300}}, kColour},
      {"set_pin_color",
       {{"id", toUtf8(id)}, {"color", std::numeric_limits<double>::quiet_NaN()}},
       kColour},
      {"set_pin_color", {{"id", toUtf8(id)}, {"color", 18446744073709551615ULL}}, kColour},
      {"set_pin_collapsed",
       {{"id", toUtf8(id)}, {"collapsed", "yes"}},
       "\"collapsed\" must be true or false"},
      {"set_pin_collapsed",
       {{"id", toUtf8(id)}},
       "\"collapsed\" is required and must be true or false"},
      {"add_pin", {{"color", "blue"}}, "\"color\" must be a whole number"},
  };
  for (const Case& c : cases) {
    const auto reply = call(c.tool, c.arguments);
    EXPECT_TRUE(reply.isError) << c.arguments.dump();
    EXPECT_EQ(reply.text, c.refusal) << c.arguments.dump();
  }
  // A refused call must leave the pin as it was, and the count of 1 shows that the refused add_pin
  // stored nothing.
  EXPECT_EQ(pin(id).colorValue, 0xFF112233);
  EXPECT_FALSE(pin(id).collapsed);
  EXPECT_EQ(db().getAllPins().value().size(), 1);
}

TEST_F(WorkspaceToolsTest, NewLanesTakeTheNextFreeNumber) {
  // The gap at 2 is not filled: with "Lane 1" and "Lane 3" present, the next name is "Lane 4".
  ASSERT_TRUE(repository()->lanes().addTrack(QStringLiteral("Lane 3")));
  const auto added = call("add_track");
  EXPECT_EQ(added.text, "Added lane \"Lane 4\"  [" + idIn(added.text) + "].");
  // A name that is given but empty stays empty; the numbered name is for a call without one.
  // Eleven characters are compared because the id after them is not known beforehand.
  EXPECT_EQ(call("add_track", Json{{"name", ""}}).text.left(11), "Added lane ");
  EXPECT_EQ(laneNames(), QStringList({"Lane 1", "Lane 3", "Lane 4", ""}));

  EXPECT_EQ(call("rename_track", Json{{"id", "default"}, {"name", " Lane 2b "}}).text,
            "Renamed the lane to \"Lane 2b\".");
  // The list is read once before the loop, so deleting lanes does not disturb the iteration. What
  // remains is "Lane 2b", which does not count as number 2, so numbering starts again at "Lane 1".
  const Tracks lanes = db().getAllTracks().value();
  for (const Track& lane : lanes)
    if (lane.id != QLatin1String("default")) repository()->lanes().deleteTrackIfEmpty(lane.id);
  EXPECT_TRUE(call("add_track").text.startsWith("Added lane \"Lane 1\"  ["));
}

TEST_F(WorkspaceToolsTest, ListsLanesWithTheirSharedSpace) {
  const Track shared = repository()->lanes().ensureClanLane(QStringLiteral("space-1")).value();
  EXPECT_EQ(call("list_tracks").text, "Lane 1  [default]\n" + shared.name +
                                          "  (clan lane — shared with that clan)  [" + shared.id +
                                          "]");
}

TEST_F(WorkspaceToolsTest, DeletesOnlyAnEmptyLaneAndNeverTheDefaultOne) {
  // A lane whose only task lies in the trash counts as empty and can be removed.
  const Track trashedOnly = repository()->lanes().addTrack(QStringLiteral("Old")).value();
  const TaskBlock gone = onLane("Gone", trashedOnly.id);
  ASSERT_TRUE(repository()->trash().deleteBlock(gone.id));
  const Track busy = repository()->lanes().addTrack(QStringLiteral("Busy")).value();
  onLane("Here", busy.id);

  EXPECT_EQ(call("delete_track", Json{{"id", toUtf8(trashedOnly.id)}}).text, "Removed the lane.");
  EXPECT_FALSE(laneExists(trashedOnly.id));

  const auto refused = call("delete_track", Json{{"id", toUtf8(busy.id)}});
  EXPECT_TRUE(refused.isError);
  EXPECT_EQ(refused.text, "That lane still has tasks on it — move or delete them first.");
  EXPECT_TRUE(laneExists(busy.id));

  // The default lane is empty here, and still stays.
  const auto kept = call("delete_track", Json{{"id", "default"}});
  // This sentence differs from the one for a busy lane, which shows that being the default is what
  // stops the removal.
  EXPECT_TRUE(kept.isError);
  EXPECT_EQ(kept.text, "The default lane cannot be removed — rename it with rename_track instead.");
  EXPECT_TRUE(laneExists(QStringLiteral("default")));
}

TEST_F(WorkspaceToolsTest, SearchesEverythingInItsFixedOrder) {
  const QDateTime start(QDate(2025, 6, 11), QTime(9, 0));
  const TaskBlock budget = repository()
                               ->tasks()
                               .createBlock(start, start.addSecs(3600), {.title = "Budget review"})
                               .value();
  // The run of spaces and the line break must come out as single spaces, so that each hit stays on
  // one line of the reply.
  ASSERT_TRUE(repository()->fields().setDescription(budget.id, "Go over   the\nnumbers"));
  ASSERT_TRUE(repository()->fields().setAttachments(
      budget.id, {QStringLiteral("/home/me/files/budget-2026.xlsx")}));
  ASSERT_TRUE(repository()->markers().addPin(QStringLiteral("Trip budget")));
  ASSERT_TRUE(repository()->markers().setDailyNote(QStringLiteral("Budget talk with Sam"),
                                                   QDateTime(QDate(2026, 3, 3), QTime(12, 0))));
  // The query matches "Budget ideas" while the reply shows "Plan", so a result line need not
  // contain the searched word.
  const BoardItem card = repository()
                             ->boards()
                             .addBoardItem(QPointF(0, 0), std::nullopt, BoardItemKind::note,
                                           QStringLiteral("Budget ideas"), QStringLiteral("Plan"))
                             .value();
  Q_UNUSED(card);

  const QStringList lines = call("search_everything", Json{{"query", " budget "}}).text.split('\n');
  // This one has to stop the test, because the lines are indexed up to 4 below. The task accounts
  // for two of the five, one for itself and one for its attached file, both ending in the task's
  // id.
  ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0], "Task: Budget review — Go over the numbers  [" + budget.id + "]");
  EXPECT_EQ(lines[1], "File: budget-2026.xlsx — on Budget review  [" + budget.id + "]");
  EXPECT_EQ(lines[2], "Pin: Trip budget — Trip budget");
  EXPECT_EQ(lines[3], "Daily note: march 3 2026 — Budget talk with Sam");
  EXPECT_EQ(lines[4], "Board: Plan — on the moodboard");

  EXPECT_EQ(call("search_everything", Json{{"query", " zzqx "}}).text, "Nothing matches \"zzqx\".");
}

}  // namespace
}  // namespace nolvex
