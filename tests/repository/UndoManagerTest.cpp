/*
 * Exercises the undo history directly by recording hand-made change sets and stepping back and
 * forth. A change set holds rows as they were before and after; undo writes the first set and redo
 * the second. Recording only remembers a step and does not write its rows, so a test that needs
 * the after state must store it itself or reach it by redo. The history lives in the fixture, next
 * to the database it writes to.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "state/repository/ChangeSet.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class UndoManagerTest : public RepositoryFixture {
 protected:
  // A step without rows changes no data, which is enough to study the stacks and labels.
  ChangeSet stepNamed(const QString& label) {
    ChangeSet step;
    step.label = label;
    return step;
  }
};

TEST_F(UndoManagerTest, EmptyStacksDoNothingAndPublishNothing) {
  int published = 0;
  QObject::connect(&undo(), &Notifier::changed, [&] { ++published; });
  // Having nothing to undo is a success and not an error, and listeners must not be woken for it.
  EXPECT_TRUE(undo().undo());
  EXPECT_TRUE(undo().redo());
  EXPECT_EQ(published, 0);
  EXPECT_EQ(undo().state(), UndoState{});
}

TEST_F(UndoManagerTest, KeepsTheNewest200AndRecordingClearsRedo) {
  // Labels run from 0 to 200, which is 201 steps, one over the limit. The oldest, "0", falls off
  // and "200" stays on top.
  for (int i = 0; i < 201; ++i) undo().record(stepNamed(QString::number(i)));
  EXPECT_EQ(undo().undoCount(), 200);
  EXPECT_EQ(undo().state().undoLabel, "200");
  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(undo().state().canRedo);
  EXPECT_EQ(undo().state().redoLabel, "200");
  EXPECT_EQ(undo().state().undoLabel, "199");
  // A new step starts a different future, so the step waiting to be redone has to go.
  undo().record(stepNamed("new"));
  EXPECT_FALSE(undo().state().canRedo);
  EXPECT_EQ(undo().redoCount(), 0);
}

TEST_F(UndoManagerTest, UndoingATrashingBringsTheLiveRowBack) {
  const TaskBlock live = task("default", at(10), at(11));
  TaskBlock trashed = live;
  trashed.deleted = true;
  // The trashed row is stored by hand here, as recording the step below would not do it.
  ASSERT_TRUE(db().upsertBlock(trashed.toCompanion()));
  undo().record(ChangeSet::ofBlock(live.id, live, trashed, "Delete block"));
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(stored(live.id).deleted);
  ASSERT_TRUE(undo().redo());
  EXPECT_TRUE(stored(live.id).deleted);
}

TEST_F(UndoManagerTest, AStepThatFailsStaysOnItsStackAndWritesNothing) {
  const TaskBlock first = task("default", at(10), at(11));
  TaskBlock changed = first;
  changed.title = QStringLiteral("changed");
  TaskBlock broken = first;
  broken.id = QStringLiteral("broken");
  // The trigger makes the database refuse one particular id, giving a failure in the middle of a
  // step that also holds a valid row.
  ASSERT_TRUE(db().execute(
      "CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"task_blocks\" WHEN NEW.\"id\" = 'broken' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  ChangeSet step;
  step.label = QStringLiteral("Move 2 blocks");
  // Undo writes these rows: a changed title for the first task, and a row the trigger rejects.
  step.blocksBefore = {{first.id, changed}, {broken.id, broken}};
  step.blocksAfter = {{first.id, first}, {broken.id, first}};
  undo().record(step);
  EXPECT_FALSE(undo().undo());
  // The valid half must be rolled back with the rejected one. The step stays on the undo stack, so
  // it is not lost and can be tried again.
  EXPECT_EQ(stored(first.id).title, "fixture");
  EXPECT_EQ(undo().undoCount(), 1);
  EXPECT_EQ(undo().state().undoLabel, "Move 2 blocks");
}

TEST_F(UndoManagerTest, BoardItemsAreWrittenAndRemovedWithTheirConnections) {
  BoardItem card;
  card.id = QStringLiteral("card");
  card.kind = QStringLiteral("note");
  card.width = card.height = 100;
  card.createdAt = card.updatedAt = at(9);
  ChangeSet step;
  step.label = QStringLiteral("Add card");
  // An empty before value means the item did not exist, so undo removes it and redo inserts it.
  step.itemsBefore = {{card.id, std::nullopt}};
  step.itemsAfter = {{card.id, card}};
  undo().record(step);
  // The card was never stored, so this undo has no row to remove. It moves the step across so that
  // the redo puts the card in the table.
  ASSERT_TRUE(undo().undo());
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(db().selectValue("SELECT COUNT(*) FROM \"board_items\"")->toInteger(), 1);
  // The connection is added behind the history's back, so the recorded step knows nothing of it.
  // Undoing the card must still remove it, or it would point at an item that is gone.
  auto connected = db().execute(
      "INSERT INTO \"board_connections\" (\"id\", \"from_item_id\", \"to_item_id\", "
      "\"created_at\") VALUES ('c1', 'card', 'other', 0)");
  ASSERT_TRUE(connected) << connected.error().toStdString();
  const Status undone = undo().undo();
  ASSERT_TRUE(undone) << undone.error().toStdString();
  EXPECT_EQ(db().selectValue("SELECT COUNT(*) FROM \"board_items\"")->toInteger(), 0);
  EXPECT_EQ(db().selectValue("SELECT COUNT(*) FROM \"board_connections\"")->toInteger(), 0);
  // Two tombstones match the two rows that went, the card and its connection, so a sync can pass
  // on both removals.
  EXPECT_EQ(db().selectValue("SELECT COUNT(*) FROM \"sync_tombstones\"")->toInteger(), 2);
}

}  // namespace
}  // namespace nolvex::testing
