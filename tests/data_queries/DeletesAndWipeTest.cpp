/*
 * Checks that deletions leave a tombstone for the row and that a full wipe leaves none. The single
 * deletes run from one table of cases, each pairing a raw insert of row "x" with the database
 * method that removes it. Cards have their own test because their connections go with them. A
 * trigger that refuses tombstones shows that a delete and its record succeed or fail together, and
 * the wipe test reuses the same inserts to fill the tables first.
 */
#include <gtest/gtest.h>

#include "data/records/SqlText.h"
#include "data_queries/QueryFixture.h"

namespace nolvex::testing {
namespace {

class DeletesAndWipeTest : public QueryFixture {
 protected:
  qint64 rows(const char* table) {
    return integer(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table));
  }
  // Gives the expected form of one tombstone, such as tracks/x@ followed by the clock's seconds.
  // It reads the clock when called, so the clock must not move between the deletion and this call.
  QString stamp(const QString& entityAndId) {
    return entityAndId + QStringLiteral("@%1").arg(clock().nowSeconds());
  }
  // Any insert into sync_tombstones now fails.
  void refuseTombstones() {
    run(
        QStringLiteral("CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"sync_tombstones\" "
                       "BEGIN SELECT RAISE(ABORT, 'tombstones refused'); END"));
  }
  // Goes through the database's own upsert, setting just the columns that have no default.
  void storeLink(const char* id, const char* from, const char* to) {
    BoardConnectionsCompanion link;
    link.id = QString::fromLatin1(id);
    link.fromItemId = QString::fromLatin1(from);
    link.toItemId = QString::fromLatin1(to);
    link.createdAt = clock().now();
    ASSERT_TRUE(db().upsertBoardConnection(link).ok());
  }
};

struct DeleteCase {
  const char* table;
  // The part before the slash in the tombstone. It equals the table name in the cases below but is
  // compared separately.
  const char* entity;
  // The row "x" as a minimal insert.
  const char* insert;
  // Takes the id so that the same method can be called again for a row that is already gone.
  std::function<Status(AppDatabase&, const QString&)> remove;
};

const std::vector<DeleteCase> kDeleteCases = {
    {"tracks", "tracks",
     R"(INSERT INTO "tracks" ("id", "name", "position", "created_at") VALUES ('x', 'L', 1, 0))",
     [](AppDatabase& db, const QString& id) { return db.deleteTrackRow(id); }},
    {"markers", "markers",
     R"(INSERT INTO "markers" ("id", "time", "created_at") VALUES ('x', 0, 0))",
     [](AppDatabase& db, const QString& id) { return db.deleteMarker(id); }},
    {"pins", "pins",
     R"(INSERT INTO "pins" ("id", "color_value", "position", "created_at") VALUES ('x', 0, 0, 0))",
     [](AppDatabase& db, const QString& id) { return db.deletePinRow(id); }},
    {"board_connections", "board_connections",
     R"(INSERT INTO "board_connections" ("id", "from_item_id", "to_item_id", "created_at")
        VALUES ('x', 'a', 'b', 0))",
     [](AppDatabase& db, const QString& id) { return db.deleteBoardConnection(id); }},
    {"habit_stacks", "habit_stacks",
     R"(INSERT INTO "habit_stacks" ("id", "name", "created_at") VALUES ('x', 'S', 0))",
     [](AppDatabase& db, const QString& id) { return db.deleteStackRow(id); }},
    {"saved_selections", "saved_selections",
     R"(INSERT INTO "saved_selections" ("id", "name", "block_ids_json", "created_at")
        VALUES ('x', 'S', '[]', 0))",
     [](AppDatabase& db, const QString& id) { return db.deleteSavedSelection(id); }},
    {"checklist_snippets", "checklist_snippets",
     R"(INSERT INTO "checklist_snippets" ("id", "name", "items_json", "created_at")
        VALUES ('x', 'C', '[]', 0))",
     [](AppDatabase& db, const QString& id) { return db.deleteChecklistSnippet(id); }},
    {"recipes", "recipes",
     R"(INSERT INTO "recipes" ("id", "name", "steps_json", "created_at") VALUES ('x', 'R', '[]', 0))",
     [](AppDatabase& db, const QString& id) { return db.deleteRecipe(id); }},
};

TEST_F(DeletesAndWipeTest, EachDeleteRemovesTheRowAndRecordsItsKind) {
  for (const DeleteCase& c : kDeleteCases) {
    // Clears the previous case's record, so the list compared below holds this case alone.
    run(QStringLiteral("DELETE FROM \"sync_tombstones\""));
    run(QString::fromUtf8(c.insert));
    // Counted relative to the state before, because tracks also holds the default lane: there the
    // count goes from 2 to 1, not to 0.
    const qint64 before = rows(c.table);
    ASSERT_TRUE(c.remove(db(), QStringLiteral("x")).ok()) << c.table;
    EXPECT_EQ(rows(c.table), before - 1) << c.table;
    // A second deletion finds no row, still records, and moves the moment on.
    clock().advanceSeconds(30);
    ASSERT_TRUE(c.remove(db(), QStringLiteral("x")).ok()) << c.table;
    // A single entry with the later time shows that the second deletion replaced the first record
    // and did not add another.
    EXPECT_EQ(tombstones(), QStringList({stamp(QStringLiteral("%1/x").arg(c.entity))})) << c.table;
  }
}

TEST_F(DeletesAndWipeTest, ARowIsNotDeletedWhenItsTombstoneCannotBeWritten) {
  refuseTombstones();
  for (const DeleteCase& c : kDeleteCases) {
    run(QString::fromUtf8(c.insert));
    // ABORT undoes just the refused statement and leaves earlier work in the transaction standing.
    // An unchanged count therefore means that the delete did not outlive the failed record.
    const qint64 before = rows(c.table);
    const Status failed = c.remove(db(), QStringLiteral("x"));
    ASSERT_FALSE(failed.ok()) << c.table;
    EXPECT_TRUE(failed.error().contains(QStringLiteral("tombstones refused")));
    EXPECT_EQ(rows(c.table), before) << c.table;
  }
}

TEST_F(DeletesAndWipeTest, DeletingACardTakesItsConnectionsAndLeavesTheirTombstones) {
  for (const char* id : {"a", "b", "c"}) {
    ASSERT_TRUE(db().upsertBoardItem(card(QString::fromLatin1(id), std::nullopt, 0)).ok());
  }
  // Card a is the start of one connection and the end of another, so both directions are covered;
  // "apart" doesn't touch it and has to stay.
  storeLink("out", "a", "b");
  storeLink("in", "c", "a");
  storeLink("apart", "b", "c");
  drainEvents();
  Emissions<BoardItems> cards;
  const DatabaseWatch watch = db().watchBoardItems(std::nullopt, cards.receiver());

  ASSERT_TRUE(db().deleteBoardItem(QStringLiteral("a")).ok());
  EXPECT_EQ(idsOf(*db().getBoardConnections()), QStringList({"apart"}));
  EXPECT_FALSE(db().getBoardItem(QStringLiteral("a"))->has_value());
  // The expected order is the two connections as they were stored, then the card.
  EXPECT_EQ(tombstones(), QStringList({stamp("board_connections/out"),
                                       stamp("board_connections/in"), stamp("board_items/a")}));
  drainEvents();
  // The first value came on listening and the second from the deletion, though three rows went.
  EXPECT_EQ(cards.values.size(), 2u);
  EXPECT_EQ(idsOf(cards.last()), QStringList({"b", "c"}));

  // Card b still has the connection "apart", so a failure must leave both the card and its
  // connection in place.
  refuseTombstones();
  EXPECT_FALSE(db().deleteBoardItem(QStringLiteral("b")).ok());
  EXPECT_TRUE(db().getBoardItem(QStringLiteral("b"))->has_value());
  EXPECT_EQ(idsOf(*db().getBoardConnections()), QStringList({"apart"}));
}

TEST_F(DeletesAndWipeTest, WipeLeavesTheDefaultLaneAndTheArchivedMessages) {
  store(task(QStringLiteral("t"), today(9), today(10)));
  // Fills eight tables at once; the statements around this line fill the others, so that no table
  // is found empty merely because nothing was in it.
  for (const DeleteCase& c : kDeleteCases) run(QString::fromUtf8(c.insert));
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("c"), std::nullopt, 0)).ok());
  ASSERT_TRUE(db().upsertAppStats(AppStatsCompanion::insert(QStringLiteral("singleton"))).ok());
  DailyNotesCompanion note;
  note.day = today(0);
  note.updatedAt = clock().now();
  ASSERT_TRUE(db().upsertDailyNote(note).ok());
  ASSERT_TRUE(
      db().insertVersion(ContentVersionsCompanion::insert("v", "t", "old", clock().now())).ok());
  ASSERT_TRUE(db().recordTombstone(SyncEntity::tasks, QStringLiteral("gone")).ok());
  run(QStringLiteral(R"(INSERT INTO "archived_messages" ("id", "room_id", "body", "at", "json")
                        VALUES ('m', 'r', 'hello', 0, '{}'))"));
  // The default lane is altered first, since a wipe that simply skipped it would otherwise look
  // the same as one that restores it.
  run(QStringLiteral(R"(UPDATE "tracks" SET "name" = 'Renamed', "position" = 4
                        WHERE "id" = 'default')"));
  drainEvents();
  Emissions<Tracks> lanes;
  const DatabaseWatch watch = db().watchTracks(lanes.receiver());
  // Moves the clock so that the creation time checked below can only come from the wipe.
  clock().advanceSeconds(90);

  ASSERT_TRUE(db().wipeAllData().ok());
  for (const char* table :
       {"task_blocks", "markers", "saved_selections", "app_stats", "pins", "board_items",
        "board_connections", "habit_stacks", "daily_notes", "content_versions",
        "checklist_snippets", "recipes", "sync_tombstones"}) {
    // This includes sync_tombstones: the record stored above is gone, and the wipe adds none for
    // the rows it removes.
    EXPECT_EQ(rows(table), 0) << table;
  }
  EXPECT_EQ(rows("archived_messages"), 1);
  const auto remaining = *db().getAllTracks();
  ASSERT_EQ(remaining.size(), 1u);
  EXPECT_EQ(remaining[0].id, QStringLiteral("default"));
  EXPECT_EQ(remaining[0].name, QStringLiteral("Lane 1"));
  EXPECT_EQ(remaining[0].position, 0);
  // The lane carries the time of the wipe, so it was written anew and not just renamed.
  EXPECT_EQ(remaining[0].createdAt, clock().now());
  drainEvents();
  // One value on listening and one after the wipe; the moment without lanes in between is not
  // shown to the watch.
  EXPECT_EQ(lanes.values.size(), 2u);
  EXPECT_EQ(lanes.last(), remaining);
}

}  // namespace
}  // namespace nolvex::testing
