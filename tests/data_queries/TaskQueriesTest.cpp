/*
 * Checks the reads, counts and watches over the task table: which of them see trashed and tray
 * tasks, in what order rows come and which columns an upsert leaves alone. The tests write rows
 * through the fixture's helpers or plain SQL and mostly compare the ids read with a list worked
 * out by hand. A watch gives its first value as soon as it is made; later ones come while
 * drainEvents runs, so a drain stands between a write and the next look at a watch.
 */
#include <gtest/gtest.h>

#include "data/KeptCount.h"
#include "data/SharedTaskList.h"
#include "data/tables/Tracks.h"
#include "data_queries/QueryFixture.h"

namespace nolvex::testing {
namespace {

class TaskQueriesTest : public QueryFixture {
 protected:
  // a: live 9–10; b, c: in the trash (b updated later); d: live in the tray, 8–9.
  void storeMixedTasks() {
    store(task(QStringLiteral("a"), today(9), today(10)));
    auto b = task(QStringLiteral("b"), today(7), today(8));
    b.deleted = true;
    b.updatedAt = today(11);
    store(b);
    auto c = task(QStringLiteral("c"), today(6), today(7));
    c.deleted = true;
    c.updatedAt = today(10);
    store(c);
    auto d = task(QStringLiteral("d"), today(8), today(9));
    d.unscheduled = true;
    store(d);
  }
};

TEST_F(TaskQueriesTest, OnlyTheTrashReadsAndReadsByIdSeeDeletedTasks) {
  storeMixedTasks();
  // A read by id has two layers: an unknown id is no error but an ok result holding an empty
  // optional.
  const auto trashed = db().getBlock(QStringLiteral("b"));
  ASSERT_TRUE(trashed.ok() && trashed->has_value());
  EXPECT_TRUE((*trashed)->deleted);
  const auto absent = db().getBlock(QStringLiteral("zz"));
  ASSERT_TRUE(absent.ok());
  EXPECT_FALSE(absent->has_value());

  // Live tasks come by start, tray tasks among them: d at 8 before a at 9. The trash comes by last
  // update, newest first: b at 11 before c at 10.
  EXPECT_EQ(idsOf(*db().getAllBlocks()), QStringList({"d", "a"}));
  EXPECT_EQ(idsOf(*db().getDeletedBlocks()), QStringList({"b", "c"}));

  // Declared before the watches, so that the watches are destroyed first and their receivers
  // outlive them.
  Emissions<SharedTaskList> all;
  Emissions<TaskBlocks> trash;
  Emissions<std::optional<TaskBlock>> one;
  const DatabaseWatch w1 = db().watchAll(all.receiver());
  const DatabaseWatch w2 = db().watchDeletedBlocks(trash.receiver());
  const DatabaseWatch w3 = db().watchBlock(QStringLiteral("c"), one.receiver());
  EXPECT_EQ(idsOf(all.last().copied()), QStringList({"d", "a"}));
  EXPECT_EQ(idsOf(trash.last()), QStringList({"b", "c"}));
  ASSERT_TRUE(one.last().has_value());

  // The number of rows removed comes back: a second call finds nothing and gives 0, still as a
  // success.
  ASSERT_EQ(*db().hardDeleteBlock(QStringLiteral("c")), 1);
  EXPECT_EQ(*db().hardDeleteBlock(QStringLiteral("c")), 0);
  drainEvents();
  EXPECT_EQ(idsOf(trash.last()), QStringList({"b"}));
  EXPECT_FALSE(one.last().has_value());
  // The live tasks are the same: they are not handed over again.
  EXPECT_EQ(all.values.size(), 1u);
  EXPECT_TRUE(tombstones().isEmpty());
}

// Read in runs, the live tasks come as the whole read gives them, ties in start included, and
// the count says how many; a taker that stops ends the read there.
TEST_F(TaskQueriesTest, LiveTasksReadInRunsComeAsTheWholeReadGivesThem) {
  storeMixedTasks();
  // The starts go 9, 8, 7 in turn, and a and d add to the ties at 9 and 8, so small runs break
  // inside a group of equal starts. Nine and the two live mixed tasks make 11.
  for (int i = 0; i < 9; ++i) store(task(QStringLiteral("t%1").arg(i), today(9 - i % 3), today(11)));
  const QStringList whole = idsOf(*db().getAllBlocks());
  ASSERT_EQ(whole.size(), 11);
  EXPECT_EQ(*db().countLiveBlocks(), 11);
  // Runs of 4 give three calls, of 4, 4 and 3 rows, and (11 + 4 - 1) / 4 is 3. At 11 the rows fill
  // one run exactly, and no empty run may follow it.
  for (const size_t rowsPerRun : {size_t{1}, size_t{4}, size_t{11}, size_t{50}}) {
    QStringList ids;
    std::vector<size_t> sizes;
    ASSERT_TRUE(db().forEachLiveRun(rowsPerRun, [&](TaskBlocks&& run) {
      ids << idsOf(run);
      sizes.push_back(run.size());
      return true;
    }));
    EXPECT_EQ(ids, whole) << "runs of " << rowsPerRun;
    EXPECT_EQ(sizes.size(), (11 + rowsPerRun - 1) / rowsPerRun);
  }
  int runs = 0;
  // The taker returns true after the first run and false after the second, so 2 of 6 possible runs
  // are read. Stopping early still counts as success.
  ASSERT_TRUE(db().forEachLiveRun(2, [&](TaskBlocks&&) { return ++runs < 2; }));
  EXPECT_EQ(runs, 2);
}

// A kept count is counted again after a write to its table, not after writes elsewhere. The
// query gives a new value each time it runs, so a kept value shows it was not run.
TEST_F(TaskQueriesTest, AKeptCountStandsUntilItsTableIsWritten) {
  store(task(QStringLiteral("a"), today(9), today(10)));
  drainEvents();
  KeptCount kept(db(), QStringLiteral("task_blocks"));
  // One task gives a value from 1000000000 to 1999999999, so dividing by 1000000000 gives back the
  // count. The remainder is taken before abs because SQLite's abs fails on the smallest 64-bit
  // integer, which random() can return.
  const QString sql = QStringLiteral(
      "SELECT (SELECT count(*) FROM \"task_blocks\") * 1000000000 + abs(random() % 1000000000)");
  const qint64 first = *kept.count(sql, {});
  EXPECT_EQ(first / 1000000000, 1);
  EXPECT_EQ(*kept.count(sql, {}), first);

  ASSERT_TRUE(db().upsertTrack(TracksCompanion::insert("l", "Lane 2", 1, clock().now())).ok());
  drainEvents();
  EXPECT_EQ(*kept.count(sql, {}), first);

  store(task(QStringLiteral("b"), today(11), today(12)));
  drainEvents();
  // Only the count part can be compared now, since the new run has drawn a new random part.
  EXPECT_EQ(*kept.count(sql, {}) / 1000000000, 2);
}

TEST_F(TaskQueriesTest, GroupReadsTakeLiveTasksWithTheValueByStart) {
  struct Case {
    const char* column;
    std::function<Result<TaskBlocks>(AppDatabase&, const QString&)> read;
  };
  const std::vector<Case> cases = {
      {"streak_group_id",
       [](AppDatabase& db, const QString& v) { return db.getStreakGroupInstances(v); }},
      {"recurrence_id",
       [](AppDatabase& db, const QString& v) { return db.getRecurrenceInstances(v); }},
      {"root_task_id", [](AppDatabase& db, const QString& v) { return db.getSegmentsOf(v); }},
  };
  store(task(QStringLiteral("late"), today(15), today(16)));
  store(task(QStringLiteral("early"), today(8), today(9)));
  store(task(QStringLiteral("other"), today(10), today(11)));
  auto gone = task(QStringLiteral("gone"), today(7), today(8));
  gone.deleted = true;
  store(gone);
  for (const Case& c : cases) {
    // gone gets the value too: it starts at 7 and would come first if trashed tasks were let
    // through.
    for (const char* id : {"late", "early", "gone"}) {
      // A column name can't be bound as a parameter, so it goes into the statement text; the id is
      // bound.
      run(QStringLiteral("UPDATE \"task_blocks\" SET \"%1\" = 'g' WHERE \"id\" = ?")
              .arg(QLatin1String(c.column)),
          {id});
    }
    // Another value rather than none, so that a read asking merely for a filled column would fail.
    run(QStringLiteral("UPDATE \"task_blocks\" SET \"%1\" = 'h' WHERE \"id\" = 'other'")
            .arg(QLatin1String(c.column)));
    const auto rows = c.read(db(), QStringLiteral("g"));
    ASSERT_TRUE(rows.ok()) << rows.error().toStdString();
    EXPECT_EQ(idsOf(*rows), QStringList({"early", "late"})) << c.column;
  }
}

TEST_F(TaskQueriesTest, RangeTakesScheduledLiveTasksThatOverlapOrTouchIt) {
  auto placed = [&](const char* id, QDateTime start, QDateTime end) {
    store(task(QString::fromLatin1(id), start, end));
  };
  // The window is closed at both ends: ending at 10:00 or starting at 12:00 is enough to belong,
  // while ending at 9:59 or starting at 12:01 is not.
  placed("endsAtFrom", today(9), today(10));
  placed("startsAtTo", today(12), today(13));
  placed("inside", today(10, 30), today(11));
  placed("spans", today(8), today(14));
  placed("before", today(8), today(9, 59));
  placed("after", today(12, 1), today(13));
  auto tray = task(QStringLiteral("tray"), today(10, 30), today(11));
  tray.unscheduled = true;
  store(tray);
  auto trashed = task(QStringLiteral("trashed"), today(10, 30), today(11));
  trashed.deleted = true;
  store(trashed);

  Emissions<TaskBlocks> range;
  const DatabaseWatch watch = db().watchBlocksInRange(today(10), today(12), range.receiver());
  ASSERT_EQ(range.values.size(), 1u);
  EXPECT_EQ(idsOf(range.last()), QStringList({"spans", "endsAtFrom", "inside", "startsAtTo"}));

  // Plain SQL through execute reaches the watch too. The tray task then ties with inside at 10:30
  // and is listed after it.
  ASSERT_TRUE(db().execute(QStringLiteral("UPDATE \"task_blocks\" SET \"unscheduled\" = 0 WHERE "
                                          "\"id\" = 'tray'"))
                  .ok());
  drainEvents();
  ASSERT_EQ(range.values.size(), 2u);
  EXPECT_EQ(idsOf(range.last()),
            QStringList({"spans", "endsAtFrom", "inside", "tray", "startsAtTo"}));
}

TEST_F(TaskQueriesTest, TrayIsOldestFirstAndLaneCountsLeaveTheTrashOut) {
  storeMixedTasks();
  // The starts run against the creation times, so an order by start would give newer, d, older
  // instead.
  auto newer = task(QStringLiteral("newer"), today(6), today(7));
  newer.unscheduled = true;
  newer.createdAt = clock().now().addSecs(60);
  store(newer);
  auto older = task(QStringLiteral("older"), today(20), today(21));
  older.unscheduled = true;
  older.createdAt = clock().now().addSecs(-60);
  store(older);
  Emissions<TaskBlocks> tray;
  const DatabaseWatch watch = db().watchUnscheduled(tray.receiver());
  EXPECT_EQ(idsOf(tray.last()), QStringList({"older", "d", "newer"}));

  auto onLane = [&](const char* id, bool deleted) {
    auto row = task(QString::fromLatin1(id), today(9), today(10));
    row.trackId = QStringLiteral("lane");
    row.deleted = deleted;
    store(row);
  };
  onLane("x", true);
  EXPECT_EQ(*db().countBlocksInTrack(QStringLiteral("lane")), 0);
  onLane("y", false);
  onLane("z", false);
  EXPECT_EQ(*db().countBlocksInTrack(QStringLiteral("lane")), 2);
  // These are a, d, newer and older: tray tasks count, the trashed b and c don't.
  EXPECT_EQ(*db().countBlocksInTrack(QStringLiteral("default")), 4);
}

TEST_F(TaskQueriesTest, UpsertSetsOnlyThePresentColumnsAndChecksAsAnInsertFirst) {
  auto first = task(QStringLiteral("t"), today(9), today(10));
  first.title = QStringLiteral("Write");
  first.description = QStringLiteral("notes");
  first.icon = QStringLiteral("pen");
  store(first);

  // The description isn't set on this companion and stays as stored, whereas the icon is set to
  // null, which clears it. Absent and null mean different things.
  auto changed = task(QStringLiteral("t"), today(11), today(12));
  changed.title = QStringLiteral("Rewrite");
  changed.icon = std::nullopt;
  store(changed);
  const TaskBlock stored = **db().getBlock(QStringLiteral("t"));
  EXPECT_EQ(stored.title, QStringLiteral("Rewrite"));
  EXPECT_EQ(stored.description, QStringLiteral("notes"));
  EXPECT_EQ(stored.start, today(11));
  EXPECT_FALSE(stored.icon.has_value());

  // Row t exists, yet a companion lacking columns that an insert needs is refused and changes
  // nothing. An edit of one field has to bring the required columns along.
  TaskBlocksCompanion titleOnly;
  titleOnly.id = QStringLiteral("t");
  titleOnly.title = QStringLiteral("Lost");
  const Status refused = db().upsertBlock(titleOnly);
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().contains(QStringLiteral("colorValue")))
      << refused.error().toStdString();
  EXPECT_EQ((*db().getBlock(QStringLiteral("t")))->title, QStringLiteral("Rewrite"));
}

TEST_F(TaskQueriesTest, ImportedSourcesAreListedOncePerLiveTask) {
  auto imported = [&](const char* id, std::optional<QString> source, bool deleted) {
    auto row = task(QString::fromLatin1(id), today(9), today(10));
    row.externalSource = std::move(source);
    row.deleted = deleted;
    store(row);
  };
  imported("a", QStringLiteral("work.ics"), false);
  imported("b", QStringLiteral("work.ics"), false);
  imported("c", QStringLiteral("home.ics"), false);
  imported("d", QStringLiteral("old.ics"), true);
  imported("e", std::nullopt, false);
  Emissions<QStringList> sources;
  const DatabaseWatch watch = db().watchImportedSources(sources.receiver());
  // Sorted because the test fixes no order. A caller wanting distinct names must reduce the list
  // itself, as work.ics comes once for a and once for b.
  QStringList listed = sources.last();
  listed.sort();
  EXPECT_EQ(listed, QStringList({"home.ics", "work.ics", "work.ics"}));
  EXPECT_EQ(idsOf(*db().getBlocksFromSource(QStringLiteral("work.ics"))).size(), 2);
  EXPECT_TRUE(db().getBlocksFromSource(QStringLiteral("old.ics"))->empty());
}

TEST_F(TaskQueriesTest, TasksWithBoardsFollowTheCardsNotTheTasks) {
  store(task(QStringLiteral("a"), today(9), today(10)));
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("c1"), QStringLiteral("a"), 0)).ok());
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("c2"), QStringLiteral("a"), 1)).ok());
  ASSERT_TRUE(db().upsertBoardItem(card(QStringLiteral("m"), std::nullopt, 0)).ok());
  drainEvents();
  Emissions<QSet<QString>> boards;
  const DatabaseWatch watch = db().watchBlocksWithBoards(boards.receiver());
  EXPECT_EQ(boards.last(), QSet<QString>({QStringLiteral("a")}));

  // Trashing the task writes no card, so nothing new is handed over and a stays in the set.
  run(QStringLiteral("UPDATE \"task_blocks\" SET \"deleted\" = 1"));
  drainEvents();
  EXPECT_EQ(boards.values.size(), 1u);

  // c2 still keeps a in the set; the task leaves with its last card.
  ASSERT_TRUE(db().deleteBoardItem(QStringLiteral("c1")).ok());
  drainEvents();
  EXPECT_EQ(boards.last(), QSet<QString>({QStringLiteral("a")}));
  ASSERT_TRUE(db().deleteBoardItem(QStringLiteral("c2")).ok());
  drainEvents();
  EXPECT_TRUE(boards.last().isEmpty());
}

}  // namespace
}  // namespace nolvex::testing
