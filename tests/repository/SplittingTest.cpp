/*
 * Checks how a task block is split, cut, moved in part to tomorrow, and grouped, and that each
 * change is one labelled undo step. Blocks are written directly to the database, which records no
 * undo step, and then changed through splits(). A split returns both pieces, the shortened
 * original and a new continuation, and the tests compare them with the stored rows. Refused calls
 * must leave both the rows and the undo history untouched.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Splitting : public RepositoryFixture {
 protected:
  // The row gets a title, a group and a completed segment, so a test can tell what the
  // continuation copies, here the group, from what it resets, here the segments.
  TaskBlock titled(const QDateTime& start, const QDateTime& end) {
    TaskBlock row = task("default", start, end);
    row.title = "T";
    row.groupId = "g";
    row.completedSegmentsJson = R"([{"start":"2025-06-10T09:00:00","end":"2025-06-10T09:10:00"}])";
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }
};

TEST_F(Splitting, SplitMakesAContinuationThatUndoRemoves) {
  const TaskBlock row = titled(at(9), at(11));
  auto pieces = repo().splits().splitBlock(row.id, at(10));
  ASSERT_TRUE(pieces) << pieces.error().toStdString();
  const TaskBlock& first = pieces->first;
  const TaskBlock& rest = pieces->continuation;
  EXPECT_EQ(first.end, at(10));
  // The first piece now lasts one hour but keeps the full plan of 9:00 to 11:00, 7200 seconds. The
  // continuation gets its own length, 3600.
  EXPECT_EQ(first.originalPlannedSeconds, 7200);
  EXPECT_EQ(TaskBlockX::history(first).last().detail, "Split at 10:00");
  EXPECT_EQ(rest.start, at(10));
  EXPECT_EQ(rest.end, at(11));
  EXPECT_EQ(rest.originalPlannedSeconds, 3600);
  EXPECT_EQ(rest.state, "upcoming");
  EXPECT_EQ(rest.completedSegmentsJson, "[]");
  // The link back to the original is what lets getSegments() find both pieces.
  EXPECT_EQ(rest.rootTaskId, row.id);
  EXPECT_EQ(rest.groupId, std::optional<QString>("g"));
  const auto events = TaskBlockX::history(rest);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].type, HistoryEventType::split);
  EXPECT_EQ(events[0].detail, "Continued from \"T\"");
  EXPECT_EQ(stored(rest.id), rest);
  EXPECT_EQ(repo().splits().getSegments(row.id).value().size(), 2u);

  EXPECT_EQ(undo().state().undoLabel, "Split block");
  ASSERT_TRUE(undo().undo());
  // Undo has to restore the complete original row, history included, and remove the continuation
  // from the table.
  EXPECT_EQ(stored(row.id), row);
  EXPECT_FALSE(db().getBlock(rest.id).value());
}

TEST_F(Splitting, RefusalsWriteNothing) {
  const TaskBlock row = titled(at(9), at(11));
  const TaskBlock gone = task("default", at(12), at(14), false, true);
  struct Case {
    Result<TaskSplitStore::SplitPieces> outcome;
    std::string error;
  };
  // All the calls run while this array is built, before the first check. Both ends of the block
  // are refused as split points, since one piece would have no length, and a cut needs a span
  // longer than zero.
  const Case cases[] = {
      {repo().splits().splitBlock(row.id, at(9)),
       "Split point must fall strictly inside the block"},
      {repo().splits().splitBlock(row.id, at(11)),
       "Split point must fall strictly inside the block"},
      {repo().splits().splitBlock("nope", at(10)), "No block with id nope"},
      {repo().splits().cutBlock(row.id, at(10), at(10)),
       "Cut span must fall strictly inside the block"},
      {repo().splits().cutBlock(row.id, at(9), at(10)),
       "Cut span must fall strictly inside the block"},
      {repo().splits().splitToTomorrow(row.id, at(12)),
       "Split point must fall strictly inside the block"},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.outcome);
    EXPECT_EQ(c.outcome.error().toStdString(), c.error);
  }
  // A task in the trash never gets a live continuation.
  EXPECT_FALSE(repo().splits().splitBlock(gone.id, at(13)));
  EXPECT_FALSE(repo().splits().cutBlock(gone.id, at(12, 30), at(13)));
  EXPECT_FALSE(repo().splits().splitToTomorrow(gone.id, at(13)));
  EXPECT_EQ(repo().tasks().getAllBlocks().value().size(), 1u);
  EXPECT_EQ(stored(row.id), row);
  EXPECT_FALSE(undo().state().canUndo);
}

TEST_F(Splitting, CutKeepsOrMakesTheGroup) {
  const TaskBlock grouped = titled(at(9), at(11));
  // The half hour from 9:30 to 10:00 belongs to neither piece: the first ends at 9:30 and the
  // continuation starts at 10:00.
  auto kept = repo().splits().cutBlock(grouped.id, at(9, 30), at(10));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->first.groupId, std::optional<QString>("g"));
  EXPECT_EQ(kept->continuation.groupId, std::optional<QString>("g"));
  EXPECT_EQ(kept->first.end, at(9, 30));
  EXPECT_EQ(kept->continuation.start, at(10));
  EXPECT_EQ(undo().state().undoLabel, "Cut block");

  const TaskBlock loose = task("default", at(13), at(15));
  auto made = repo().splits().cutBlock(loose.id, at(14), at(14, 30));
  ASSERT_TRUE(made);
  // This comes before the comparison because two missing groups would also be equal.
  ASSERT_TRUE(made->first.groupId);
  EXPECT_EQ(made->first.groupId, made->continuation.groupId);
}

TEST_F(Splitting, SplitToTomorrowKeepsTheClockTime) {
  const TaskBlock row = titled(at(22), at(23, 30));
  auto pieces = repo().splits().splitToTomorrow(row.id, at(23));
  ASSERT_TRUE(pieces);
  // The rest runs from 23:00 to 23:30, so it keeps its 1800 seconds and moves by one date.
  const QDateTime next(QDate(2025, 6, 11), QTime(23, 0));
  EXPECT_EQ(pieces->continuation.start, next);
  EXPECT_EQ(pieces->continuation.end, next.addSecs(1800));
  EXPECT_EQ(pieces->continuation.trackId, "default");
  EXPECT_EQ(TaskBlockX::history(pieces->first).last().detail,
            "Stopped at 23:00, rest moved to tomorrow");
  EXPECT_EQ(TaskBlockX::history(pieces->continuation).last().detail,
            "Rest of \"T\", moved from 23:00");
  EXPECT_EQ(undo().state().undoLabel, "Move rest to tomorrow");
}

TEST_F(Splitting, DefaultCutPointIsNowWhileRunningElseTheMiddle) {
  const TaskBlock row = task("default", at(10), at(11));
  EXPECT_EQ(TaskSplitStore::defaultCutPoint(row, at(10, 15)), at(10, 15));
  EXPECT_EQ(TaskSplitStore::defaultCutPoint(row, at(9)), at(10, 30));
  // The end counts as no longer running. At 11:00 the answer is the middle, 10:30, because a split
  // at the end would be refused.
  EXPECT_EQ(TaskSplitStore::defaultCutPoint(row, at(11)), at(10, 30));
}

TEST_F(Splitting, GroupingJoiningAndUngrouping) {
  const TaskBlock a = task("default", at(9), at(10));
  const TaskBlock b = task("default", at(10), at(11));
  // An id that is not found is passed over and the others are still grouped.
  auto group = repo().splits().groupBlocks({a.id, "missing", b.id});
  ASSERT_TRUE(group);
  EXPECT_EQ(stored(a.id).groupId, *group);
  EXPECT_EQ(stored(b.id).groupId, *group);
  EXPECT_EQ(undo().state().undoLabel, "Group blocks");

  // No task found: a new id all the same, and no step (the top step is still the grouping).
  auto none = repo().splits().groupBlocks({"missing"});
  ASSERT_TRUE(none);
  EXPECT_NE(*none, *group);
  // This undoes the grouping itself, which shows that the empty call above added no step. The redo
  // then restores the group for the join below.
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(stored(a.id).groupId);
  ASSERT_TRUE(undo().redo());

  const TaskBlock c = task("default", at(12), at(13));
  ASSERT_TRUE(repo().splits().joinGroup(c.id, *group).value());
  EXPECT_EQ(undo().state().undoLabel, "Join group");
  // A missing task gives the value false, not an error.
  EXPECT_FALSE(repo().splits().joinGroup("missing", *group).value());

  ASSERT_TRUE(repo().splits().ungroup(*group));
  EXPECT_EQ(undo().state().undoLabel, "Ungroup blocks");
  // The local copies were read before the grouping and have no group of their own, so each row is
  // read again by its id.
  for (const TaskBlock& row : {a, b, c}) EXPECT_FALSE(stored(row.id).groupId);
  ASSERT_TRUE(undo().undo());
  // One undo brings the ungrouped blocks back, including the one that joined later.
  EXPECT_EQ(stored(c.id).groupId, *group);
}

}  // namespace
}  // namespace nolvex::testing
