/*
 * Drives the toolbar row for several selected tasks through its buttons, popovers and dialogs,
 * then checks the database, the undo stack, the selection and the snack bar. Tests create tasks,
 * select them, and fetch the row from a BlockActions parented to the fixture's window, so popovers
 * and dialogs are looked up in that window. Pending events have to run between a click and a check
 * on whatever the click opened or closed. The export tests extend the same fixture and answer the
 * save dialog through a fake picker, which also records each request.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QUuid>
#include <QWidget>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/challenge/ChallengePack.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/game/ChallengePackExport.h"
#include "widgets/inspector/ColorPickerRow.h"
#include "widgets/toolbar/BlockActions.h"
#include "widgets/toolbar/MultiBlockActions.h"
#include "widgets/toolbar/ThemeButton.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class MultiBlockActionsTest : public testing::AppFixture {
 protected:
  // The fake picker goes into the container before a row exists, so an export started by a test
  // asks it instead of opening a system dialog. The base fixture is constructed first, which is
  // what makes container() usable here.
  MultiBlockActionsTest() : picker_(testing::installFakeFilePicker(container())) {
    window_.resize(1400, 700);
  }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }
  // Reads the block afresh on each call, so a check sees what was written and not what a widget
  // holds. The result is dereferenced unchecked, so the id must belong to a row that is still in
  // the table.
  TaskBlock stored(const QString& id) { return *db().getBlock(id).value(); }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  int undoDepth() { return container().read(undoManagerProvider).undoCount(); }
  // Task i starts i hours after the clock's present time and lasts 30 minutes: Task 1 runs from
  // 3600 to 5400 seconds ahead, Task 2 from 7200 to 9000. The tasks therefore never overlap, and
  // the ids come back in start order.
  QStringList addTasks(int count) {
    QStringList ids;
    for (int i = 0; i < count; ++i) {
      ids << repo()
                 .tasks()
                 .createBlock(clock().now().addSecs(3600 * (i + 1)),
                              clock().now().addSecs(3600 * (i + 1) + 1800),
                              {.title = QStringLiteral("Task %1").arg(i + 1)})
                 .value()
                 .id;
    }
    return ids;
  }
  // Selects the ids and shows the toolbar's task row, which holds the row of several.
  MultiBlockActions* showRow(const QStringList& ids) {
    // The selection is set before the row is first built. A later call keeps the same BlockActions
    // and only changes the selection, so the child is looked up again once events have run; use
    // the returned pointer rather than one from an earlier call.
    container().read(selectionProvider).selectMany(ids);
    if (!row_) row_ = new BlockActions(container(), &window_);
    window_.show();
    drainEvents();
    return row_->findChild<MultiBlockActions*>();
  }
  QStringList selection() { return container().read(selectionProvider).state().ids(); }
  SnackBar& snack() { return windowSnackBar(container(), &window_); }

  std::shared_ptr<testing::FakeFilePicker> picker_;
  QWidget window_;
  // Owned by window_ through Qt parenting, so it is not deleted by hand. Null means that showRow
  // has not run yet.
  BlockActions* row_ = nullptr;
};

TEST_F(MultiBlockActionsTest, CountsTheSelectionAndFollowsANewOne) {
  const QStringList ids = addTasks(3);
  MultiBlockActions* row = showRow(ids.mid(0, 2));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->countLabel()->text(), "2 selected");
  EXPECT_EQ(row->themeButton()->toolTip(), "Theme");
  EXPECT_EQ(row->priorityButton()->button()->toolTip(), "Priority for all");
  EXPECT_EQ(row->routineButton()->toolTip(), "Routine");
  EXPECT_EQ(row->packButton()->toolTip(), "Pack");
  EXPECT_EQ(row->deleteButton()->toolTip(), "Delete All");
  EXPECT_TRUE(row->deleteButton()->options().danger);
  // Selecting again goes through the existing BlockActions, so this covers a row that follows a
  // changed selection, from two ids to three.
  row = showRow(ids);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->ids(), ids);
  EXPECT_EQ(row->countLabel()->text(), "3 selected");
}

TEST_F(MultiBlockActionsTest, UngroupClearsTheSharedGroupFromEveryMemberInOneStep) {
  const QStringList ids = addTasks(4);
  const QString group = repo().splits().groupBlocks(ids).value();
  // Only three of the four members are selected, yet the loop below expects the fourth to lose its
  // group as well: ungrouping acts on the whole group and not just on the selected part.
  MultiBlockActions* row = showRow(ids.mid(0, 3));
  ASSERT_TRUE(row);
  // The button offers "Ungroup" only after the row has learned that its tasks share a group, so
  // the test waits for that tooltip before it clicks. An earlier click could act as "Group".
  ASSERT_TRUE(testing::pumpUntil([&] { return row->groupButton()->toolTip() == "Ungroup"; }));
  EXPECT_TRUE(row->groupButton()->options().active);
  // Taken after the tasks and the group were made, so the difference counts the click alone.
  const int before = undoDepth();
  row->groupButton()->click();
  drainEvents();
  EXPECT_EQ(undoDepth(), before + 1);
  EXPECT_EQ(undoLabel(), "Ungroup blocks");
  for (const QString& id : ids) EXPECT_FALSE(stored(id).groupId.has_value()) << id.toStdString();
  EXPECT_TRUE(testing::pumpUntil([&] { return row->groupButton()->toolTip() == "Group"; }));
}

// Selects one task from each of two pairs. A mixed selection offers "Group", and the click moves
// only those two into a group with a new id. The unselected partners, ids[1] and ids[3], keep
// their old group ids.
TEST_F(MultiBlockActionsTest, GroupPutsTasksOfTwoGroupsInANewOneAndLeavesTheOthers) {
  const QStringList ids = addTasks(4);
  const QString first = repo().splits().groupBlocks({ids[0], ids[1]}).value();
  const QString second = repo().splits().groupBlocks({ids[2], ids[3]}).value();
  MultiBlockActions* row = showRow({ids[0], ids[2]});
  ASSERT_TRUE(row);
  drainEvents();
  EXPECT_EQ(row->groupButton()->toolTip(), "Group");
  row->groupButton()->click();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Group blocks");
  const std::optional<QString> made = stored(ids[0]).groupId;
  ASSERT_TRUE(made.has_value());
  EXPECT_NE(*made, first);
  EXPECT_NE(*made, second);
  EXPECT_EQ(stored(ids[2]).groupId, made);
  EXPECT_EQ(stored(ids[1]).groupId, first);
  EXPECT_EQ(stored(ids[3]).groupId, second);
}

TEST_F(MultiBlockActionsTest, ThemeForFourIdsRecolorsTheThreeThatExist) {
  QStringList ids = addTasks(3);
  // A fresh UUID stands for a selected task that has no row. The popover title counts the selected
  // ids, 4, while the undo label counts the blocks that were recoloured, 3.
  ids << QUuid::createUuid().toString(QUuid::WithoutBraces);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  row->themeButton()->click();
  drainEvents();
  auto* popover = window_.findChild<ThemeColorPopover*>();
  ASSERT_TRUE(popover);
  EXPECT_EQ(popover->findChild<QLabel*>("ThemeColorPopoverTitle")->text(), "Theme 4 blocks");
  EXPECT_FALSE(popover->picker()->chosenIndex().has_value());
  // The colour is read before the click because choosing a swatch closes the popover, and the
  // pointer must not be used after that.
  const QRgb colour = popover->picker()->swatchColors()[2];
  popover->picker()->buttons()[2]->click();
  drainEvents();
  EXPECT_FALSE(window_.findChild<ThemeColorPopover*>());
  EXPECT_EQ(undoLabel(), "Recolor 3 blocks");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<QRgb>(stored(ids[i]).colorValue), colour);
  // The selection stays.
  EXPECT_EQ(selection(), ids);
}

TEST_F(MultiBlockActionsTest, PriorityForAllSetsItOnEveryTask) {
  const QStringList ids = addTasks(2);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  row->priorityButton()->button()->click();
  QMenu* menu = row->priorityButton()->menu();
  ASSERT_TRUE(menu);
  // The size is checked first because the entry is picked by position: index 3 is the one that
  // stores "high". Reordering the menu breaks this test even if the labels stay the same.
  ASSERT_EQ(menu->actions().size(), 5);
  menu->actions()[3]->trigger();
  // Triggering an action from code does not close a menu that is open, so it is closed explicitly.
  menu->close();
  drainEvents();
  EXPECT_EQ(undoLabel(), "Set priority on 2 blocks");
  for (const QString& id : ids) EXPECT_EQ(stored(id).priority, "high");
}

TEST_F(MultiBlockActionsTest, RoutineMakesOneStreakOfFiveTasksUnderTheTrimmedName) {
  const QStringList ids = addTasks(5);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  row->routineButton()->click();
  drainEvents();
  auto* popover = window_.findChild<RoutineNamePopover*>();
  ASSERT_TRUE(popover);
  EXPECT_EQ(popover->titleLabel()->text(), "Make a routine");
  EXPECT_EQ(popover->bodyLabel()->text(),
            "These 5 tasks will share one streak — hold them all and it grows, drop one and it "
            "breaks.");
  EXPECT_EQ(popover->nameField()->placeholderText(), "e.g. Morning routine");

  // A name of spaces counts as empty after trimming. The very same popover must still be open and
  // no stack may have been created.
  popover->nameField()->setText(QStringLiteral("   "));
  popover->createButton()->click();
  drainEvents();
  ASSERT_EQ(window_.findChild<RoutineNamePopover*>(), popover);
  EXPECT_TRUE(db().getAllStacks()->empty());

  const int before = undoDepth();
  popover->nameField()->setText(QStringLiteral(" Gym "));
  // Emits the line edit's signal directly in place of an Enter key press, so Enter is covered as a
  // second way to confirm beside the create button.
  emit popover->nameField()->returnPressed();
  drainEvents();
  EXPECT_FALSE(window_.findChild<RoutineNamePopover*>());
  const auto stacks = *db().getAllStacks();
  ASSERT_EQ(stacks.size(), 1u);
  EXPECT_EQ(stacks[0].name, "Gym");
  // Unlike grouping or deleting, this leaves one undo step per task: five tasks add 5 to the
  // depth. The label is that of the last step, so it names no count.
  EXPECT_EQ(undoDepth(), before + 5);
  EXPECT_EQ(undoLabel(), "Add to stack");
  for (const QString& id : ids) EXPECT_EQ(stored(id).streakGroupId, stacks[0].id);
  EXPECT_TRUE(selection().isEmpty());
}

TEST_F(MultiBlockActionsTest, DeleteAllEmptiesTheSelectionAndOneUndoBringsBothBack) {
  const QStringList ids = addTasks(2);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  row->deleteButton()->click();
  // Checked before events are drained: the selection must be empty as soon as the click returns,
  // not at some later turn of the loop.
  EXPECT_TRUE(selection().isEmpty());
  drainEvents();
  EXPECT_EQ(undoLabel(), "Delete 2 blocks");
  // Deleting only sets a flag, which is why stored() can still read the blocks here and why the
  // undo below can clear the flag again.
  for (const QString& id : ids) EXPECT_TRUE(stored(id).deleted);
  ASSERT_TRUE(container().read(undoManagerProvider).undo());
  for (const QString& id : ids) EXPECT_FALSE(stored(id).deleted);
}

class ChallengePackExportTest : public MultiBlockActionsTest {
 protected:
  // Returns null when the click opened no dialog, so callers assert on the result before using it.
  ChallengePackNameDialog* openPackDialog(MultiBlockActions& row) {
    row.packButton()->click();
    drainEvents();
    return window_.findChild<ChallengePackNameDialog*>();
  }
};

TEST_F(ChallengePackExportTest, TheDialogSaysHowManyTasksForAnyNumber) {
  const QStringList ids = addTasks(3);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  ChallengePackNameDialog* dialog = openPackDialog(*row);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->titleLabel()->text(), "Share as a challenge");
  EXPECT_EQ(dialog->bodyLabel()->text(),
            "These 3 tasks become a pack anyone can import, starting on whichever day they "
            "choose.");
  EXPECT_EQ(dialog->nameField()->placeholderText(), "e.g. 30-day reading challenge");
  EXPECT_EQ(dialog->saveButton()->text(), "Save pack");
  dialog->cancelButton()->click();
  drainEvents();
  EXPECT_TRUE(picker_->saveRequests.empty());

  // The dialog needs only a container and a count, so it can be built without a row. The sentence
  // keeps the same form for 1 as for 3, with just the number replaced.
  ChallengePackNameDialog one(container(), 1);
  EXPECT_EQ(one.bodyLabel()->text(),
            "These 1 tasks become a pack anyone can import, starting on whichever day they "
            "choose.");
}

TEST_F(ChallengePackExportTest, ABlankNameSavesNothing) {
  const QStringList ids = addTasks(2);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  // Covers both an empty name and one that is blank only after trimming. The dialog is requested
  // anew in each round, so the check does not depend on whether the previous one stayed open.
  for (const QString& name : {QString(), QStringLiteral("    ")}) {
    ChallengePackNameDialog* dialog = openPackDialog(*row);
    ASSERT_TRUE(dialog);
    dialog->nameField()->setText(name);
    dialog->saveButton()->click();
    drainEvents();
  }
  EXPECT_TRUE(picker_->saveRequests.empty());
}

// A pack saved over an older file replaces it, and only a file that was written is reported as
// saved.
TEST_F(ChallengePackExportTest, SavingOverAnOlderFileWritesItAndSaysWhere) {
  const QStringList ids = addTasks(3);
  const QString path = QDir(root()).filePath(QStringLiteral("old-pack.json"));
  {
    // The inner block closes the older file before the export starts, since QFile closes itself
    // when it goes out of scope.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("{\"older\":true}");
  }
  picker_->saveAnswer = path;
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  ChallengePackNameDialog* dialog = openPackDialog(*row);
  ASSERT_TRUE(dialog);
  dialog->nameField()->setText(QStringLiteral("  Reading month "));
  emit dialog->nameField()->returnPressed();
  // Waits for the message because it is the sign that the write has finished; the file is opened
  // for reading only after that.
  ASSERT_TRUE(testing::pumpUntil([&] { return snack().message().startsWith("Saved to "); }));
  EXPECT_EQ(snack().message(), "Saved to " + path);
  ASSERT_EQ(picker_->saveRequests.size(), 1u);
  EXPECT_EQ(picker_->saveRequests[0].title, "Save challenge pack");
  // The suggested name uses the local date of the fixture's clock, not the system's, so the
  // expected string is built from the same source.
  EXPECT_EQ(picker_->saveRequests[0].suggestedName,
            "nolvex-pack-" + clock().now().toLocalTime().date().toString("yyyy-MM-dd") + ".json");
  EXPECT_EQ(picker_->saveRequests[0].extension, "json");

  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const auto pack = ChallengePack::decode(QString::fromUtf8(written.readAll()));
  ASSERT_TRUE(pack && pack.value().has_value());
  EXPECT_EQ(pack.value()->name, "Reading month");
  // The tasks start one, two and three hours from now. That span can touch at most two calendar
  // dates, so three days means one entry per task and not one per date.
  EXPECT_EQ(pack.value()->days.size(), 3);
  // Nothing in the database changed and the selection stays.
  EXPECT_EQ(selection(), ids);
}

TEST_F(ChallengePackExportTest, AFileThatCouldNotBeWrittenIsNeverReportedAsSaved) {
  const QStringList ids = addTasks(2);
  // The folder is never created, so the picker returns a path that cannot be opened for writing.
  picker_->saveAnswer = QDir(root()).filePath(QStringLiteral("missing-folder/pack.json"));
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  ChallengePackNameDialog* dialog = openPackDialog(*row);
  ASSERT_TRUE(dialog);
  dialog->nameField()->setText(QStringLiteral("Pack"));
  dialog->saveButton()->click();
  // Waits for any message at all and checks its wording afterwards, so a wrong "Saved to" fails at
  // once instead of running into the wait's limit.
  ASSERT_TRUE(testing::pumpUntil([&] { return !snack().message().isEmpty(); }));
  EXPECT_TRUE(snack().message().startsWith("Could not save the pack — "));
  EXPECT_FALSE(QFile::exists(picker_->saveAnswer));
}

// A pack of no days is no pack: nothing is offered for saving, and the message says so instead
// of "Saved to" a file that the import would refuse.
TEST_F(ChallengePackExportTest, WhenNoneOfTheTasksIsLeftNothingIsExported) {
  const QStringList ids = addTasks(2);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  // The tasks are removed only after the row was built, so the row still holds two ids that no
  // longer lead to a block. A hard delete takes the rows away instead of setting the deleted flag.
  for (const QString& id : ids) ASSERT_TRUE(db().hardDeleteBlock(id));
  ChallengePackNameDialog* dialog = openPackDialog(*row);
  ASSERT_TRUE(dialog);
  dialog->nameField()->setText(QStringLiteral("Gone"));
  dialog->saveButton()->click();
  drainEvents();
  EXPECT_TRUE(picker_->saveRequests.empty());
  EXPECT_EQ(snack().message(), "Nothing was exported — none of those tasks exists any more");
}

TEST_F(ChallengePackExportTest, ACancelledSaveSaysNothing) {
  const QStringList ids = addTasks(2);
  MultiBlockActions* row = showRow(ids);
  ASSERT_TRUE(row);
  ChallengePackNameDialog* dialog = openPackDialog(*row);
  ASSERT_TRUE(dialog);
  dialog->nameField()->setText(QStringLiteral("Pack"));
  // saveAnswer was left unset, which the fake treats as a cancelled dialog. One request is
  // recorded, and neither a success nor an error message may follow.
  dialog->saveButton()->click();
  drainEvents();
  ASSERT_EQ(picker_->saveRequests.size(), 1u);
  EXPECT_TRUE(snack().message().isEmpty());
}

}  // namespace
}  // namespace nolvex
