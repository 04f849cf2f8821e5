/*
 * Checks the reads and writes of the planner's smaller tables, from lanes and markers to daily
 * notes and the app-wide row. Rows go in through companions, mostly out of order, so that a read
 * returning them as inserted would fail. Live queries hand their receiver a first result on
 * registration, which is why last() can be read straight away; results after a write are read once
 * drainEvents has run. Each Emissions is declared before its watch because the receiver points at
 * it and locals are destroyed in reverse order.
 */
#include <gtest/gtest.h>

#include "data_queries/QueryFixture.h"
#include "support/ScopedTimeZone.h"

namespace nolvex::testing {
namespace {

using OtherQueriesTest = QueryFixture;

TEST_F(OtherQueriesTest, LanesAndPinsComeByPositionAndFollowWrites) {
  ASSERT_TRUE(db().upsertTrack(TracksCompanion::insert("b", "Lane 3", 2, clock().now())).ok());
  ASSERT_TRUE(db().upsertTrack(TracksCompanion::insert("a", "Lane 2", 1, clock().now())).ok());
  // Clears the events of the two inserts before the watch starts, so that the emission count below
  // begins at one.
  drainEvents();
  Emissions<Tracks> lanes;
  const DatabaseWatch watch = db().watchTracks(lanes.receiver());
  EXPECT_EQ(idsOf(lanes.last()), QStringList({"default", "a", "b"}));

  // A companion with no field set changes no row and wakes no watcher, so the count stays at one.
  EXPECT_EQ(*db().updateTrackFields(QStringLiteral("a"), TracksCompanion{}), 0);
  drainEvents();
  EXPECT_EQ(lanes.values.size(), 1u);
  TracksCompanion moved;
  moved.position = qint64{5};
  // Position 5 puts a behind b, which is at 2. An unknown id gives a count of 0, not an error.
  EXPECT_EQ(*db().updateTrackFields(QStringLiteral("a"), moved), 1);
  EXPECT_EQ(*db().updateTrackFields(QStringLiteral("none"), moved), 0);
  drainEvents();
  EXPECT_EQ(idsOf(lanes.last()), QStringList({"default", "b", "a"}));
  // The update set the position alone, so the name must be the one first stored.
  EXPECT_EQ(lanes.last().back().name, QStringLiteral("Lane 2"));

  TracksCompanion nameless;
  // A field set to null differs from a field left unset: the unset one was accepted above with a
  // count of 0, while this update must fail.
  nameless.name = std::nullopt;
  EXPECT_FALSE(db().updateTrackFields(QStringLiteral("a"), nameless).ok());

  for (const auto& [id, position] :
       std::vector<std::pair<const char*, int>>{{"p2", 2}, {"p0", 0}, {"p1", 1}}) {
    PinsCompanion pin;
    pin.id = QString::fromLatin1(id);
    pin.colorValue = qint64{0};
    pin.position = qint64{position};
    pin.createdAt = clock().now();
    ASSERT_TRUE(db().upsertPin(pin).ok());
  }
  EXPECT_EQ(idsOf(*db().getAllPins()), QStringList({"p0", "p1", "p2"}));
  PinsCompanion body;
  body.body = QStringLiteral("milk");
  EXPECT_EQ(*db().updatePinFields(QStringLiteral("p1"), body), 1);
  // Index 1 is still p1, as changing the body leaves its position alone.
  EXPECT_EQ(db().getAllPins()->at(1).body, QStringLiteral("milk"));
}

TEST_F(OtherQueriesTest, MarkerRangeIncludesBothEnds) {
  for (const auto& [id, hour] : std::vector<std::pair<const char*, int>>{
           {"atTo", 12}, {"atFrom", 10}, {"inside", 11}, {"before", 9}, {"after", 13}}) {
    MarkersCompanion marker;
    marker.id = QString::fromLatin1(id);
    marker.time = today(hour);
    marker.createdAt = clock().now();
    ASSERT_TRUE(db().upsertMarker(marker).ok());
  }
  EXPECT_EQ(idsOf(*db().getAllMarkers()),
            QStringList({"before", "atFrom", "inside", "atTo", "after"}));
  // Rows exactly at 10:00 and 12:00 are in; 09:00 and 13:00 are out.
  EXPECT_EQ(idsOf(*db().getMarkersInRange(today(10), today(12))),
            QStringList({"atFrom", "inside", "atTo"}));

  Emissions<Markers> range;
  const DatabaseWatch watch = db().watchMarkersInRange(today(10), today(12), range.receiver());
  // Moves the marker from 13:00, outside the watched range, to 11:30. The watch must notice a row
  // that enters the range and place it between 11:00 and 12:00.
  MarkersCompanion later;
  later.time = today(11, 30);
  ASSERT_EQ(*db().updateMarkerFields(QStringLiteral("after"), later), 1);
  drainEvents();
  EXPECT_EQ(idsOf(range.last()), QStringList({"atFrom", "inside", "after", "atTo"}));
}

TEST_F(OtherQueriesTest, BoardItemsReadTheFreeBoardUnlessToldOtherwise) {
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("m2"), std::nullopt, 2)).ok());
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("t1"), QStringLiteral("task"), 1)).ok());
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("m0"), std::nullopt, 0)).ok());
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("o3"), QStringLiteral("other"), 3)).ok());

  // With no options the read takes the cards without a blockId, ordered by z.
  EXPECT_EQ(idsOf(*db().getBoardItems()), QStringList({"m0", "m2"}));
  EXPECT_EQ(idsOf(*db().getBoardItems({.blockId = QStringLiteral("task")})), QStringList({"t1"}));
  // allBoards wins over blockId: the cards of every board come back, in one order by z.
  EXPECT_EQ(idsOf(*db().getBoardItems({.blockId = QStringLiteral("task"), .allBoards = true})),
            QStringList({"m0", "t1", "m2", "o3"}));
  EXPECT_EQ((*db().getBoardItem(QStringLiteral("o3")))->blockId, QStringLiteral("other"));
  EXPECT_FALSE(db().getBoardItem(QStringLiteral("zz"))->has_value());

  Emissions<BoardItems> free;
  const DatabaseWatch watch = db().watchBoardItems(std::nullopt, free.receiver());
  BoardItemsCompanion raised;
  // Lower z comes first, so -1 places m2 before m0, which is at 0.
  raised.z = qint64{-1};
  ASSERT_EQ(*db().updateBoardItemFields(QStringLiteral("m2"), raised), 1);
  drainEvents();
  EXPECT_EQ(idsOf(free.last()), QStringList({"m2", "m0"}));

  BoardConnectionsCompanion link;
  link.id = QStringLiteral("l");
  link.fromItemId = QStringLiteral("m0");
  link.toItemId = QStringLiteral("m2");
  link.createdAt = clock().now();
  ASSERT_TRUE(db().upsertBoardConnection(link).ok());
  BoardConnectionsCompanion labelled;
  labelled.label = QStringLiteral("then");
  // The label is written before the watch starts, so its first emission must already carry it.
  ASSERT_EQ(*db().updateBoardConnectionFields(QStringLiteral("l"), labelled), 1);
  Emissions<BoardConnections> links;
  const DatabaseWatch linkWatch = db().watchBoardConnections(links.receiver());
  // Stops the test on an empty list, where front() would be undefined.
  ASSERT_EQ(links.last().size(), 1u);
  EXPECT_EQ(links.last().front().label, QStringLiteral("then"));
}

// Notes are stored under the start of their local day, and a lookup may give any time of it. 23:00
// on 9 March in New York is 03:00 UTC on the 10th, so taking the date before converting to local
// time would miss the note.
TEST_F(OtherQueriesTest, ADailyNoteIsFoundFromAnyTimeOfItsLocalDay) {
  // Must come before the dates below, since startOfDay and a QDateTime without a zone use the
  // local one.
  const ScopedTimeZone zone("America/New_York");
  const QDate day(2025, 3, 9);  // clocks go forward at 02:00 that night
  DailyNotesCompanion note;
  note.day = day.startOfDay();
  note.description = QStringLiteral("spring");
  note.updatedAt = clock().now();
  ASSERT_TRUE(db().upsertDailyNote(note).ok());
  DailyNotesCompanion earlier;
  earlier.day = day.addDays(-1).startOfDay();
  earlier.updatedAt = clock().now();
  ASSERT_TRUE(db().upsertDailyNote(earlier).ok());

  // Midnight is still in winter time, the other two are in summer time; 03:30 is just two and a
  // half hours after midnight.
  for (const QTime time : {QTime(0, 0), QTime(3, 30), QTime(23, 59, 59)}) {
    const auto found = db().getDailyNote(QDateTime(day, time));
    ASSERT_TRUE(found.ok() && found->has_value()) << time.toString().toStdString();
    EXPECT_EQ((*found)->description, QStringLiteral("spring"));
  }
  EXPECT_FALSE(db().getDailyNote(QDateTime(day.addDays(1), QTime(0, 0)))->has_value());
  // The same instant given in UTC still finds the local day's note.
  EXPECT_TRUE(db().getDailyNote(QDateTime(day, QTime(23, 0)).toUTC())->has_value());

  const auto all = db().getAllDailyNotes();
  ASSERT_EQ(all->size(), 2u);
  // The later day comes first, although it was stored before the earlier one.
  EXPECT_EQ(all->front().day, day.startOfDay());

  Emissions<std::optional<DailyNote>> watched;
  const DatabaseWatch watch =
      db().watchDailyNote(QDateTime(day.addDays(1), QTime(8, 0)), watched.receiver());
  // A day without a note is emitted as an empty optional, so last() has a value to return.
  EXPECT_FALSE(watched.last().has_value());
  DailyNotesCompanion next;
  next.day = day.addDays(1).startOfDay();
  next.updatedAt = clock().now();
  ASSERT_TRUE(db().upsertDailyNote(next).ok());
  drainEvents();
  EXPECT_TRUE(watched.last().has_value());
}

TEST_F(OtherQueriesTest, VersionsOfOnePageComeLatestFirstAndDeleteWithoutTombstones) {
  // The last argument is the version's age order: minutes added to the clock, so a larger number
  // means a later version.
  auto version = [&](const char* id, const char* block, qint64 page, int minutes) {
    return db().insertVersion(ContentVersionsCompanion::insert(
        QString::fromLatin1(id), QString::fromLatin1(block), QStringLiteral("text"),
        clock().now().addSecs(60 * minutes), page));
  };
  ASSERT_TRUE(version("v1", "a", 1, 1).ok());
  ASSERT_TRUE(version("v2", "a", 1, 3).ok());
  ASSERT_TRUE(version("v3", "a", 2, 2).ok());
  ASSERT_TRUE(version("v4", "b", 1, 4).ok());
  // A repeated id is refused, not replaced. Had v1 moved to minute 9, it would come before v2 in
  // the next read.
  EXPECT_FALSE(version("v1", "a", 1, 9).ok());

  EXPECT_EQ(idsOf(*db().versionsFor(QStringLiteral("a"), 1)), QStringList({"v2", "v1"}));
  EXPECT_EQ(*db().deleteVersion(QStringLiteral("v2")), 1);
  // Covers both pages of the block: v1 on page 1 and v3 on page 2 remain after v2 is gone.
  EXPECT_EQ(*db().deleteVersionsFor(QStringLiteral("a")), 2);
  EXPECT_TRUE(db().versionsFor(QStringLiteral("a"), 2)->empty());
  EXPECT_EQ(idsOf(*db().versionsFor(QStringLiteral("b"), 1)), QStringList({"v4"}));
  EXPECT_TRUE(tombstones().isEmpty());
}

TEST_F(OtherQueriesTest, SavedListsAndTheAppWideRowReadBack) {
  // r2 gets the later time and is stored first; the watch must return r1 before it.
  for (const auto& [id, minutes] : std::vector<std::pair<const char*, int>>{{"r2", 2}, {"r1", 1}}) {
    ASSERT_TRUE(db().upsertRecipe(RecipesCompanion::insert(QString::fromLatin1(id), "Recipe", "[]",
                                                           clock().now().addSecs(60 * minutes)))
                    .ok());
  }
  Emissions<Recipes> recipes;
  const DatabaseWatch recipeWatch = db().watchRecipes(recipes.receiver());
  EXPECT_EQ(idsOf(recipes.last()), QStringList({"r1", "r2"}));
  EXPECT_EQ((*db().getRecipe(QStringLiteral("r2")))->id, QStringLiteral("r2"));

  HabitStacksCompanion stack;
  stack.id = QStringLiteral("s");
  stack.name = QStringLiteral("Morning");
  stack.createdAt = clock().now();
  ASSERT_TRUE(db().upsertStack(stack).ok());
  EXPECT_EQ(idsOf(*db().getAllStacks()), QStringList({"s"}));

  SavedSelectionsCompanion selection;
  selection.id = QStringLiteral("sel");
  selection.name = QStringLiteral("Focus");
  selection.blockIdsJson = QStringLiteral("[]");
  selection.createdAt = clock().now();
  ASSERT_TRUE(db().upsertSavedSelection(selection).ok());
  Emissions<SavedSelections> selections;
  const DatabaseWatch selectionWatch = db().watchSavedSelections(selections.receiver());
  EXPECT_EQ(idsOf(selections.last()), QStringList({"sel"}));

  Emissions<ChecklistSnippets> snippets;
  const DatabaseWatch snippetWatch = db().watchChecklistSnippets(snippets.receiver());
  // An empty table still gives a first emission, an empty list.
  EXPECT_TRUE(snippets.last().empty());
  ASSERT_TRUE(db().upsertChecklistSnippet(
                      ChecklistSnippetsCompanion::insert("c", "Packing", "[]", clock().now()))
                  .ok());
  drainEvents();
  EXPECT_EQ(idsOf(snippets.last()), QStringList({"c"}));

  Emissions<std::optional<AppStat>> stats;
  const DatabaseWatch statsWatch = db().watchAppStats(stats.receiver());
  // Until the row is stored the watch hands over an empty optional, which differs from a row of
  // zeros.
  EXPECT_FALSE(stats.last().has_value());
  AppStatsCompanion streak;
  streak.openStreak = qint64{3};
  ASSERT_TRUE(
      db().upsertAppStats(AppStatsCompanion::insert(QStringLiteral("singleton"), streak)).ok());
  drainEvents();
  ASSERT_TRUE(stats.last().has_value());
  EXPECT_EQ(stats.last()->openStreak, 3);
  EXPECT_EQ((*db().getAppStats())->openStreak, 3);
}

}  // namespace
}  // namespace nolvex::testing
