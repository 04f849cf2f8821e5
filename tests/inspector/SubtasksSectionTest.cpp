/*
 * Tests SubtasksSection on its own, without the panel around it. Each test stores a parent task,
 * builds the section for it, then either acts on its lines or writes through the repository and
 * reads the lines again. Both ways meet in the stored rows: the section follows its subtasks cell,
 * so after a drain its lines and its done/total count reflect the latest write. Undo labels are
 * checked along the way, because each action in the section is meant to be undoable under its own
 * name.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/inspector/SubtaskCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/SubtasksSection.h"

namespace nolvex {
namespace {

QDateTime subtaskDayAt(int hour, int minute) {
  return QDateTime(QDate(2025, 6, 10), QTime(hour, minute));
}

class SubtasksSectionTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }
  TaskBlock stored(const QString& id) { return *repo().tasks().getBlock(id).value(); }
  // The default hour from 9:00 to 10:00 has room for exactly two half-hour subtasks, which the
  // test of adding three relies on.
  TaskBlock task(const QString& title, int startHour = 9, int endHour = 10) {
    return *repo().tasks().createBlock(subtaskDayAt(startHour, 0), subtaskDayAt(endHour, 0),
                                       {.title = title});
  }
  // Passes on the row's parentId, which decides whether the section shows at all: a task that is
  // itself a subtask gets an empty, hidden one. Closing only raises the counter, so the section
  // stays alive after its close control is clicked.
  std::unique_ptr<SubtasksSection> section(const TaskBlock& row, bool editable = true) {
    auto made = std::make_unique<SubtasksSection>(container(), row.id, row.parentId, editable,
                                                  [this] { ++closed; });
    made->resize(300, 400);
    testing::drainEvents();
    return made;
  }
  static QStringList titles(const SubtasksSection& shown) {
    QStringList out;
    for (const SubtaskRow* row : shown.rows()) out.append(row->title()->text());
    return out;
  }

  // Counts calls of the close callback, so a test can tell one call from several.
  int closed = 0;
};

TEST_F(SubtasksSectionTest, WithoutSubtasksTheHeaderHasNoCountAndTheAddLineItsHint) {
  const TaskBlock parent = task("Trip");
  const auto shown = section(parent);
  EXPECT_TRUE(shown->countText().isEmpty());
  // The label exists even without subtasks, so its being hidden is checked apart from the empty
  // text.
  EXPECT_TRUE(shown->findChild<QLabel*>("subtasksCount")->isHidden());
  ASSERT_NE(shown->addRow(), nullptr);
  EXPECT_EQ(shown->addRow()->field()->placeholderText(), "Add sub-task");
  shown->closeControl()->click();
  EXPECT_EQ(closed, 1);
  bool hasCaption = false;
  for (auto* label : shown->findChildren<QLabel*>()) hasCaption |= label->text() == "SUB-TASKS";
  EXPECT_TRUE(hasCaption);

  // Not editable: the close control stays, the add line goes.
  const auto locked = section(parent, false);
  EXPECT_EQ(locked->addRow(), nullptr);
  EXPECT_NE(locked->closeControl(), nullptr);
}

TEST_F(SubtasksSectionTest, AddingThreeFillsTheHourThenStartsOverEachAsTwoSteps) {
  const TaskBlock parent = task("Hour");
  const auto shown = section(parent);
  // The first title has spaces around it; the span "one 09:00-09:30" expected below shows that
  // they are trimmed before storing.
  for (const char* title : {"  one ", "two", "three"}) {
    const int before = undo().undoCount();
    shown->addRow()->field()->setText(QString::fromUtf8(title));
    QTest::keyClick(shown->addRow()->field(), Qt::Key_Return);
    EXPECT_TRUE(shown->addRow()->field()->text().isEmpty());
    // One step creates the block and another sets its parent, so taking an added subtask back
    // fully needs two undos.
    EXPECT_EQ(undo().undoCount(), before + 2);
    EXPECT_EQ(undo().state().undoLabel, "Set parent");
  }
  // A blank title adds nothing.
  const int before = undo().undoCount();
  shown->addRow()->field()->setText(QStringLiteral("   "));
  shown->addRow()->_add();
  EXPECT_EQ(undo().undoCount(), before);

  testing::drainEvents();
  // Each subtask takes half an hour after the one before. "one" gets 9:00 and "two" 9:30; the next
  // free start would be 10:00, which is the parent's end, so "three" goes back to 9:00.
  const TaskBlocks children = *repo().pages().subtasksOf(parent.id);
  ASSERT_EQ(children.size(), 3u);
  QStringList spans;
  for (const TaskBlock& child : children) {
    spans.append(child.title + " " + child.start.toString("HH:mm") + "-" +
                 child.end.toString("HH:mm"));
  }
  // Listed by start; the third starts over at 9:00 because 10:00 is not before the parent's end.
  EXPECT_EQ(spans.size(), 3);
  EXPECT_TRUE(spans.contains("one 09:00-09:30"));
  EXPECT_TRUE(spans.contains("two 09:30-10:00"));
  EXPECT_TRUE(spans.contains("three 09:00-09:30"));
  // Two lines share the 9:00 start, so only the last place is certain, and the spans above are
  // checked without regard to order.
  EXPECT_EQ(titles(*shown).last(), "two");
  EXPECT_EQ(shown->countText(), "0/3");
}

TEST_F(SubtasksSectionTest, TheCountTakesOnlyCompletedAsDoneAndTheParentStaysAsItWas) {
  const TaskBlock parent = task("Five", 11, 14);
  QStringList ids;
  for (int index = 0; index < 5; ++index) {
    ids.append((*repo().pages().addSubtask(parent.id, QStringLiteral("s%1").arg(index)))->id);
  }
  // One completed, one missed, one cancelled and two untouched: only the first counts as done,
  // while all five stay in the total, giving 1/5.
  ASSERT_TRUE(repo().completion().complete(ids[0]));
  ASSERT_TRUE(repo().completion().markMissed(ids[2]));
  ASSERT_TRUE(repo().completion().cancel(ids[3]));
  const auto shown = section(parent);
  EXPECT_EQ(shown->countText(), "1/5");

  // Ticking through the box: "Complete block", then the parent is left alone.
  SubtaskRow* second = nullptr;
  // Finds the line by id, so the test does not depend on how the list orders its lines.
  for (SubtaskRow* row : shown->rows()) {
    if (row->subtaskId() == ids[1]) second = row;
  }
  ASSERT_NE(second, nullptr);
  second->tickBox()->click();
  EXPECT_EQ(undo().state().undoLabel, "Complete block");
  testing::drainEvents();
  EXPECT_EQ(shown->countText(), "2/5");
  EXPECT_EQ(shown->findChild<QLabel*>("subtasksCount")->text(), "2/5");
  // Missed and cancelled subtasks can be completed as well, which brings the count from 2/5 to
  // 5/5.
  for (const QString& id : {ids[2], ids[3], ids[4]}) ASSERT_TRUE(repo().completion().complete(id));
  testing::drainEvents();
  EXPECT_EQ(shown->countText(), "5/5");
  // The row is read afresh: finishing the last subtask must not complete the parent by itself.
  EXPECT_NE(TaskBlockX::blockState(stored(parent.id)), BlockState::completed);

  // A done line reopens.
  for (SubtaskRow* row : shown->rows()) {
    if (row->subtaskId() == ids[0]) {
      EXPECT_TRUE(row->isDone());
      EXPECT_TRUE(row->title()->font().strikeOut());
      // The same box that completes an open line reopens a done one, so the count drops to 4/5.
      row->tickBox()->click();
    }
  }
  EXPECT_EQ(undo().state().undoLabel, "Reopen block");
  testing::drainEvents();
  EXPECT_EQ(shown->countText(), "4/5");
}

TEST_F(SubtasksSectionTest, TheCrossTakesASubtaskOutAndUndoFilesItAgain) {
  const TaskBlock parent = task("Out", 11, 12);
  const TaskBlock child = **repo().pages().addSubtask(parent.id, QStringLiteral("child"));
  const auto shown = section(parent);
  ASSERT_EQ(shown->rows().size(), 1);
  MiniAction* cross = shown->rows().front()->removeControl();
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->toolTip(), "Remove from this task — keeps the task itself");
  cross->click();
  EXPECT_EQ(undo().state().undoLabel, "Remove from parent");
  testing::drainEvents();
  EXPECT_TRUE(shown->rows().isEmpty());
  // Only the link to the parent is cleared. The block keeps its start and track, so it stays where
  // it was on the timeline.
  const TaskBlock alone = stored(child.id);
  EXPECT_FALSE(alone.parentId.has_value());
  EXPECT_EQ(alone.start, child.start);
  EXPECT_EQ(alone.trackId, child.trackId);

  ASSERT_TRUE(undo().undo());
  testing::drainEvents();
  // A single undo restores the link, and the line returns through the cell without building the
  // section again.
  EXPECT_EQ(stored(child.id).parentId, parent.id);
  ASSERT_EQ(shown->rows().size(), 1);
}

TEST_F(SubtasksSectionTest, NotEditableStillTicksAndOpensButOffersNoCross) {
  const TaskBlock parent = task("Locked", 11, 12);
  // A title of nothing but spaces is accepted here and shown as "Untitled", so the line still has
  // something to click.
  const TaskBlock child = **repo().pages().addSubtask(parent.id, QStringLiteral("   "));
  const auto shown = section(parent, false);
  ASSERT_EQ(shown->rows().size(), 1);
  SubtaskRow* row = shown->rows().front();
  // Locking takes away what changes the structure, adding and removing, but leaves opening and
  // completing.
  EXPECT_EQ(row->removeControl(), nullptr);
  EXPECT_EQ(row->title()->text(), "Untitled");
  QTest::mouseClick(row->title(), Qt::LeftButton);
  testing::drainEvents();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{child.id});
  row->tickBox()->click();
  EXPECT_EQ(undo().state().undoLabel, "Complete block");
}

TEST_F(SubtasksSectionTest, ASubtaskShowsNothingAndTheListFollowsStartTimes) {
  const TaskBlock parent = task("Order", 11, 14);
  const TaskBlock late = **repo().pages().addSubtask(parent.id, QStringLiteral("late"));
  const TaskBlock early = **repo().pages().addSubtask(parent.id, QStringLiteral("early"));
  // Moves a subtask to a half hour at the given hour on its present track. The track is read from
  // the stored row, because the copy passed in may be older than the last move.
  const auto placeAt = [&](const TaskBlock& child, int hour) {
    ASSERT_TRUE(*repo().moves().relocateBlock(child.id, subtaskDayAt(hour, 0),
                                              subtaskDayAt(hour, 30), stored(child.id).trackId));
  };
  placeAt(late, 13);
  placeAt(early, 11);
  const TaskBlock tray = **repo().pages().addSubtask(parent.id, QStringLiteral("tray"));
  placeAt(tray, 12);
  // Taking the task off the schedule does not change its place in the list: it still sorts by the
  // 12:00 start it had, between 11:00 and 13:00. The order of creation was late, early, tray, so
  // the expected order can come only from the start times.
  ASSERT_TRUE(repo().tasks().unscheduleBlock(tray.id));
  const auto shown = section(parent);
  EXPECT_EQ(titles(*shown), (QStringList{"early", "tray", "late"}));

  // Subtasks go one level deep in this section: for a row that has a parent there are no lines and
  // no add line, even though the section was built as editable.
  const auto ofChild = section(stored(early.id));
  EXPECT_TRUE(ofChild->isHidden());
  EXPECT_TRUE(ofChild->rows().isEmpty());
  EXPECT_EQ(ofChild->addRow(), nullptr);
}

TEST_F(SubtasksSectionTest, TheSubtaskCellIsReleasedWhenTheSectionGoes) {
  const TaskBlock parent = task("Watched", 11, 12);
  auto shown = section(parent);
  EXPECT_TRUE(container().isAlive(subtasksProvider(parent.id)));
  shown.reset();
  testing::drainEvents();
  // The section's watch is what keeps the cell alive. Release happens through the event loop,
  // hence the drain between destroying the section and this check.
  EXPECT_FALSE(container().isAlive(subtasksProvider(parent.id)));
}

}  // namespace
}  // namespace nolvex
