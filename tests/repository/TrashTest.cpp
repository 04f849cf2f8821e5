/*
 * Follows tasks into the trash, back out of it and out of the database, and checks duplication
 * too. Trashing sets a flag on a row that stays stored, whereas emptying the trash or deleting
 * permanently removes the row. The tests seed rows through the fixture, call the trash store, then
 * read both the database and the undo history. Seeding adds no undo step, so labels and counts
 * reflect the calls under test.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskLaneStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class Trash : public RepositoryFixture {};

TEST_F(Trash, DeleteRestoreAndUndo) {
  const TaskBlock row = task("default", at(9), at(10));
  ASSERT_TRUE(repo().trash().deleteBlock(row.id));
  EXPECT_TRUE(stored(row.id).deleted);
  // The row is still in the table, but the ordinary task listing leaves deleted rows out.
  EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
  EXPECT_EQ(undo().state().undoLabel, "Delete block");

  ASSERT_TRUE(repo().trash().restoreBlock(row.id));
  TaskBlock back = stored(row.id);
  EXPECT_EQ(undo().state().undoLabel, "Restore block");
  // Restoring may stamp a new update time, so it is levelled before the comparison. The other
  // fields must come back exactly.
  back.updatedAt = row.updatedAt;
  EXPECT_EQ(back, row);

  // Restoring a live task does nothing.
  ASSERT_TRUE(repo().trash().restoreBlock(row.id));
  // The second restore recorded nothing, so this undo reverses the first one and the task is in
  // the trash again.
  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(stored(row.id).deleted);
  // An unknown id counts as success, since there is nothing left to delete.
  ASSERT_TRUE(repo().trash().deleteBlock("missing"));
}

TEST_F(Trash, DeleteSeveralIsOneStep) {
  const TaskBlock a = task("default", at(9), at(10));
  const TaskBlock b = task("default", at(10), at(11));
  const TaskBlock c = task("default", at(11), at(12));
  ASSERT_TRUE(repo().trash().deleteBlocks({a.id, "missing", b.id, c.id}));
  // Four ids went in, but the label counts the three rows actually found.
  EXPECT_EQ(undo().state().undoLabel, "Delete 3 blocks");
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(repo().tasks().getAllBlocks().value().size(), 3u);
}

TEST_F(Trash, RestoringOntoADeletedLanePlacesTheTaskAgain) {
  lane("gone", "Lane 2", 1);
  const TaskBlock row = task("gone", at(9), at(10));
  ASSERT_TRUE(repo().trash().deleteBlock(row.id));
  // A task in the trash does not keep its lane occupied, so the lane can go while the task still
  // names it. Restoring must therefore pick a lane that exists.
  ASSERT_TRUE(repo().lanes().deleteTrackIfEmpty("gone").value());
  ASSERT_TRUE(repo().trash().restoreBlock(row.id));
  EXPECT_EQ(stored(row.id).trackId, "default");
}

TEST_F(Trash, EmptyTrashRemovesRowsForGood) {
  const TaskBlock live = task("default", at(9), at(10));
  // The last argument seeds the row as already deleted.
  const TaskBlock gone = task("default", at(10), at(11), false, true);
  ASSERT_TRUE(repo().trash().emptyTrash());
  EXPECT_FALSE(db().getBlock(gone.id).value());
  EXPECT_EQ(stored(live.id), live);
  // Restoring an erased task succeeds but must not bring a row back.
  ASSERT_TRUE(repo().trash().restoreBlock(gone.id));
  EXPECT_FALSE(db().getBlock(gone.id).value());
}

TEST_F(Trash, PermanentDeletionTouchesOnlyRowsStillInTheTrash) {
  const TaskBlock live = task("default", at(9), at(10));
  const TaskBlock trashed = task("default", at(11), at(12), false, true);
  ASSERT_TRUE(repo().trash().deletePermanently(live.id));
  // The deleted flag is tested before erasing, so an id that is no longer in the trash loses
  // nothing.
  EXPECT_EQ(stored(live.id), live) << "a live task is left alone";
  ASSERT_TRUE(repo().trash().deletePermanently(trashed.id));
  EXPECT_FALSE(db().getBlock(trashed.id).value());
  EXPECT_TRUE(repo().trash().deletePermanently(QStringLiteral("nobody")));
  // Permanent deletion leaves no undo step, so it cannot be taken back.
  EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(Trash, EmptyingTheCountedTasksSparesLaterAndRestoredOnes) {
  const TaskBlock counted = task("default", at(9), at(10), false, true);
  const TaskBlock restored = task("default", at(11), at(12), false, true);
  const TaskBlock later = task("default", at(13), at(14));
  ASSERT_TRUE(repo().trash().restoreBlock(restored.id));
  ASSERT_TRUE(repo().trash().deleteBlock(later.id));
  // The list stands for what the user was shown when confirming. A row goes only if it is listed
  // and still deleted: restored is listed but live, later is deleted but not listed, and both
  // stay.
  ASSERT_TRUE(repo().trash().emptyTrash(QStringList{counted.id, restored.id}));
  EXPECT_FALSE(db().getBlock(counted.id).value());
  EXPECT_FALSE(stored(restored.id).deleted);
  EXPECT_TRUE(stored(later.id).deleted);
}

TEST_F(Trash, DuplicateMakesAnUpcomingCopyInTheStreakGroup) {
  lane("second", "Lane 2", 1);
  TaskBlock row = task("default", at(9), at(10));
  row.title = "T";
  row.state = "completed";
  row.attachmentsJson = R"(["/tmp/a.pdf"])";
  row.checklistJson = R"([{"id":"a","text":"one","done":true}])";
  // The edits above exist in memory only, so the row is written directly, which also keeps them
  // out of the undo history.
  ASSERT_TRUE(db().upsertBlock(row.toCompanion()));

  auto copy = repo().trash().duplicateBlock(row.id);
  ASSERT_TRUE(copy) << copy.error().toStdString();
  // The copy starts where the source ends and keeps its length: 9 to 10 gives 10 to 11.
  EXPECT_EQ(copy->start, at(10));
  EXPECT_EQ(copy->end, at(11));
  EXPECT_EQ(copy->rootTaskId, copy->id);
  EXPECT_EQ(copy->state, "upcoming");
  EXPECT_EQ(copy->attachmentsJson, row.attachmentsJson);
  EXPECT_EQ(copy->checklistJson, R"([{"id":"a","text":"one","done":false}])");
  // The source had its own id put in as the group, so both rows now carry it. Its update time
  // stays put, because joining a group is not an edit by the user.
  EXPECT_EQ(copy->streakGroupId, std::optional<QString>(row.id));
  EXPECT_EQ(TaskBlockX::history(*copy).last().detail, "Duplicated from \"T\"");
  EXPECT_EQ(stored(row.id).streakGroupId, std::optional<QString>(row.id));
  EXPECT_EQ(stored(row.id).updatedAt, row.updatedAt);
  EXPECT_EQ(undo().state().undoLabel, "Duplicate block");

  // With the flag set, the copy starts at the clock's current time instead of after its source. A
  // copy of a copy stays in the first task's group and does not open a new one.
  auto third = repo().trash().duplicateBlock(copy->id, true);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->start, clock().now());
  EXPECT_EQ(third->trackId, "second");
  EXPECT_EQ(third->streakGroupId, std::optional<QString>(row.id));

  ASSERT_TRUE(undo().undo());
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(db().getBlock(copy->id).value());
  // Undoing the duplication also takes the group id off the source, hence the comparison of the
  // whole row.
  EXPECT_EQ(stored(row.id), row);
}

TEST_F(Trash, DuplicateRefusesMissingAndTrashedTasks) {
  const TaskBlock gone = task("default", at(9), at(10), false, true);
  auto missing = repo().trash().duplicateBlock("nope");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "No block with id nope");
  // A task in the trash is refused as firmly as an unknown id, and neither attempt leaves a row or
  // an undo step.
  EXPECT_FALSE(repo().trash().duplicateBlock(gone.id));
  EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
  EXPECT_FALSE(undo().state().canUndo);
}

}  // namespace
}  // namespace nolvex::testing
