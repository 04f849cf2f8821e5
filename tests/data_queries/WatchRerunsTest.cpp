/*
 * Tests how watches answer writes: whether a new value is handed over, whether it matches a fresh
 * read, which row objects are reused and how many statements run. A shared table of write steps
 * drives the two tests of the all-task list, and a table of writes outside a window drives the
 * third. The writes run one after another on the same rows. The watch reacts during drainEvents,
 * so a test notes the state before that call and compares after it.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <functional>

#include "data/SharedTaskList.h"
#include "data/tables/Tracks.h"
#include "data_queries/QueryFixture.h"

namespace nolvex::testing {
namespace {

// What the watches do after a write: the all-task list reads again only the rows written and
// still equals a read of every row; a window watch looks at nothing more than the written rows
// when they fall outside its window.
class WatchRerunsTest : public QueryFixture {
 protected:
  // changesTheResult says whether the live list differs after the write: true demands exactly one
  // new list, false demands none.
  struct Step {
    const char* what;
    std::function<void()> write;
    bool changesTheResult;
  };

  QDateTime at(int day, int hour) const {
    return QDateTime(QDate(2025, 6, day), QTime(hour, 0));
  }
  // The task lasts one hour, so hour may be 22 at most: 24 is no valid hour for QTime.
  TaskBlocksCompanion taskAt(const QString& id, int day, int hour) {
    return task(id, at(day, hour), at(day, hour + 1));
  }
  void storeTen() {
    // The tasks fall on 10 to 13 June in turn, at 8:00 plus i hours: t5 is on the 11th at 13:00.
    // The tray task shares its start with t1, on the 11th at 9:00.
    for (int i = 0; i < 10; ++i) store(taskAt(QStringLiteral("t%1").arg(i), 10 + i % 4, 8 + i));
    auto tray = taskAt(QStringLiteral("tray"), 11, 9);
    tray.unscheduled = true;
    store(tray);
    auto trashed = taskAt(QStringLiteral("trashed"), 12, 9);
    trashed.deleted = true;
    store(trashed);
    drainEvents();
  }
  // One write of each kind the kept list must follow, and whether it changes the live tasks.
  std::vector<Step> kindsOfWrite() {
    // The order matters: t6 has to be in the trash before it can come back. The lambdas run after
    // this method has returned, so they may use members but not locals of this method.
    return {
        {"a new task after every other", [&] { store(taskAt(QStringLiteral("late"), 25, 9)); },
         true},
        {"a new task before every other", [&] { store(taskAt(QStringLiteral("early"), 1, 9)); },
         true},
        {"a new task starting with another (ties keep stored order)",
         [&] { store(taskAt(QStringLiteral("tie"), 10, 8)); }, true},
        {"a title edited",
         [&] {
           auto row = stored(QStringLiteral("t3"));
           row.title = QStringLiteral("Edited");
           store(row);
         },
         true},
        {"a task moved past others",
         [&] {
           // t0 goes from the 10th to the 20th, past the tasks up to the 13th but still before
           // late on the 25th, so it doesn't land at the end.
           auto row = stored(QStringLiteral("t0"));
           row.start = at(20, 8);
           row.end = at(20, 9);
           store(row);
         },
         true},
        {"a task written again as it is", [&] { store(stored(QStringLiteral("t5"))); }, false},
        {"a task to the trash",
         [&] {
           auto row = stored(QStringLiteral("t6"));
           row.deleted = true;
           store(row);
         },
         true},
        {"a task back from the trash",
         [&] {
           auto row = stored(QStringLiteral("t6"));
           row.deleted = false;
           store(row);
         },
         true},
        {"a task to the tray",
         [&] {
           // Tray tasks belong to the all-task list, so the row stays in it with a changed flag.
           auto row = stored(QStringLiteral("t7"));
           row.unscheduled = true;
           store(row);
         },
         true},
        {"a task out of the tray",
         [&] {
           auto row = stored(QStringLiteral("tray"));
           row.unscheduled = false;
           store(row);
         },
         true},
        {"a live task deleted for good",
         [&] { ASSERT_EQ(db().hardDeleteBlock(QStringLiteral("t8")).value(), 1); }, true},
        {"a task in the trash deleted for good",
         [&] { ASSERT_EQ(db().hardDeleteBlock(QStringLiteral("trashed")).value(), 1); }, false},
        {"the newest row deleted and its rowid taken again in one transaction",
         [&] {
           // SQLite normally gives a new row the highest rowid plus one, so deleting the newest
           // row frees its number for reborn. Known by rowid alone, this would look like an edit
           // of one task, though one has gone and another has come.
           ASSERT_TRUE(db().transaction([&] {
                             const QString newest = db().selectValue(QStringLiteral(
                                 "SELECT \"id\" FROM \"task_blocks\" ORDER BY rowid DESC LIMIT 1"))
                                                        .value()
                                                        .toText();
                             EXPECT_EQ(db().hardDeleteBlock(newest).value(), 1);
                             store(taskAt(QStringLiteral("reborn"), 15, 12));
                             return Status::success();
                           }).ok());
         },
         true},
        {"a start another device wrote as a fraction of a second",
         [&] {
           // The column then holds a fraction, and the watch must make the same start of it as a
           // read of the whole table does.
           run(QStringLiteral("UPDATE \"task_blocks\" SET \"start\" = \"start\" + 0.5 "
                              "WHERE \"id\" = 't9'"));
         },
         true},
        {"several tasks in one transaction",
         [&] {
           // An insert, an edit and a delete under one commit must give one new list, not three.
           ASSERT_TRUE(db().transaction([&] {
                             store(taskAt(QStringLiteral("batch-1"), 13, 8));
                             auto row = stored(QStringLiteral("t1"));
                             row.title = QStringLiteral("Batched");
                             store(row);
                             EXPECT_EQ(db().hardDeleteBlock(QStringLiteral("t2")).value(), 1);
                             return Status::success();
                           }).ok());
         },
         true},
        {"most of the list in one statement",
         [&] { run(QStringLiteral("UPDATE \"task_blocks\" SET \"title\" = \"title\" || '!'")); },
         true},
        {"a statement that matches no task",
         [&] {
           run(QStringLiteral("UPDATE \"task_blocks\" SET \"title\" = 'x' WHERE \"id\" = 'none'"));
         },
         false},
        {"another table", [&] {
           ASSERT_TRUE(db().insert(TracksCompanion::insert(QStringLiteral("lane"),
                                                           QStringLiteral("Lane"), 1, clock().now()))
                           .ok());
         }, false},
    };
  }
  // The stored row of that id as it could be written back.
  TaskBlocksCompanion stored(const QString& id) {
    // The id must exist, or the inner value() has nothing to return. Trashed tasks are found too,
    // which the step back from the trash needs.
    return db().getBlock(id).value().value().toCompanion();
  }
};

TEST_F(WatchRerunsTest, TheKeptTaskListEqualsAReadOfEveryRowAfterEachKindOfWrite) {
  storeTen();
  Emissions<SharedTaskList> seen;
  const DatabaseWatch watch = db().watchAll(seen.receiver());
  ASSERT_EQ(seen.values.size(), 1u);
  ASSERT_EQ(seen.last(), db().getAllBlocks().value());

  const std::vector<Step> steps = kindsOfWrite();
  for (const Step& step : steps) {
    const size_t before = seen.values.size();
    step.write();
    drainEvents();
    EXPECT_EQ(seen.values.size(), before + (step.changesTheResult ? 1 : 0)) << step.what;
    // Compared after steps that hand over nothing as well, so a change wrongly passed over shows
    // up here.
    EXPECT_EQ(seen.last(), db().getAllBlocks().value()) << step.what;
  }
  EXPECT_TRUE(seen.errors.isEmpty());
}

// A list handed over stays as it was while its holder keeps it, and the next list shares every
// row the write left alone (also when the list is read whole again).
TEST_F(WatchRerunsTest, EachNewListSharesTheRowsAWriteLeftAloneAndOlderListsStayAsTheyWere) {
  storeTen();
  Emissions<SharedTaskList> seen;
  const DatabaseWatch watch = db().watchAll(seen.receiver());
  ASSERT_EQ(seen.values.size(), 1u);
  for (const Step& step : kindsOfWrite()) {
    const SharedTaskList previous = seen.last();
    // A separate copy to measure previous against: if a write altered shared rows in place,
    // previous would change and the copy would not.
    const TaskBlocks previousRows = previous.copied();
    // Plain pointers to rows that previous keeps alive, so they are good for this round of the
    // loop only.
    QHash<QString, const TaskBlock*> previousById;
    for (const SharedTaskList::Row& row : previous.rows()) previousById.insert(row->id, row.get());
    step.write();
    drainEvents();
    EXPECT_EQ(previous, previousRows) << step.what;
    int shared = 0;
    for (const SharedTaskList::Row& row : seen.last().rows()) {
      const TaskBlock* before = previousById.value(row->id);
      // New and changed rows may be new objects. A row with equal content must be the very same
      // object, so the next check compares addresses, not values.
      if (!before || *before != *row) continue;
      EXPECT_EQ(before, row.get()) << step.what << ": " << row->id.toStdString();
      ++shared;
    }
    if (!step.changesTheResult) {
      EXPECT_EQ(shared, int(previous.size())) << step.what;
    }
  }
}

TEST_F(WatchRerunsTest, AWindowWatchLooksOnlyAtTheWrittenRowsWhenTheyFallOutsideIt) {
  storeTen();
  // The window is 11 June, midnight to midnight, which holds t1, t5 and t9; the writes below touch
  // tasks of other days.
  const qint64 from = at(11, 0).toSecsSinceEpoch();
  const qint64 to = at(12, 0).toSecsSinceEpoch();
  Emissions<TaskBlocks> seen;
  const DatabaseWatch watch = db().watchBlocksMeeting(from, to, seen.receiver());
  ASSERT_EQ(seen.values.size(), 1u);

  struct Case {
    const char* what;
    std::function<void()> write;
    quint64 mostStatements;  // run by the watch after the write: one look-up per written row
  };
  const std::vector<Case> cases{
      {"a task a week later", [&] { store(taskAt(QStringLiteral("far"), 20, 8)); }, 1},
      {"a task before the window moved earlier",
       [&] {
         // From the 10th to the 2nd: t0 is outside the window both before and after the write.
         auto row = stored(QStringLiteral("t0"));
         row.start = at(2, 8);
         row.end = at(2, 9);
         store(row);
       },
       1},
      {"three tasks outside in one transaction",
       [&] {
         ASSERT_TRUE(db().transaction([&] {
                           for (int i = 0; i < 3; ++i) {
                             store(taskAt(QStringLiteral("out-%1").arg(i), 22, 8 + i));
                           }
                           return Status::success();
                         }).ok());
       },
       3},
      {"a task of the next day renamed",
       [&] {
         auto row = stored(QStringLiteral("t2"));
         row.title = QStringLiteral("Renamed far away");
         store(row);
       },
       1},
      {"another table", [&] {
         ASSERT_TRUE(db().insert(TracksCompanion::insert(QStringLiteral("lane"),
                                                         QStringLiteral("Lane"), 1, clock().now()))
                         .ok());
       }, 0},
  };
  for (const Case& c : cases) {
    c.write();
    // Taken after the write, so that the write's own statements and the read inside stored() don't
    // count, just what runs during drainEvents.
    const quint64 before = db().statementsRun();
    drainEvents();
    EXPECT_LE(db().statementsRun() - before, c.mostStatements) << c.what;
    EXPECT_EQ(seen.values.size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace nolvex::testing
