/*
 * Stores tasks in the fixture's database, opens the energy review sheet over the test window and
 * reads what it shows by object name. Tasks are stored before the sheet opens, because it loads
 * its suggestions then, and draining the events lets that load finish. Button clicks are then
 * checked against the task store, the selection, the undo label or the snack bar. Failures are
 * provoked by removing a task, or the whole table, behind the sheet's back.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "PaletteFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/task/ChecklistItem.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/EnergyReview.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/SheetMiniButton.h"
#include "widgets/palette/SheetText.h"
#include "widgets/palette/SheetTintedButton.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// The year is fixed, so the tests name only month, day and hour.
QDateTime energyAt(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, month, day), QTime(hour, minute));
}

class EnergyReviewTest : public testing::PaletteFixture {
 protected:
  // Writes the task back with the change made.
  TaskBlock stored(const QString& title, const QDateTime& start,
                   const std::function<void(TaskBlock&)>& change) {
    // The task is created first so that it has an id, then changed in this copy and written over
    // the stored one. The returned copy carries the same id, which lets a test look the task up
    // again.
    TaskBlock task = createTask(title, start, 30);
    change(task);
    EXPECT_TRUE(container().read(databaseProvider)->upsertBlock(task.toCompanion()));
    return task;
  }
  // Spreads the finished tasks over successive days from 1 June, all at the same hour:
  // finishedAt(9, 5) gives 09:00 on 1 to 5 June. They build the history from which the busiest
  // hour is taken.
  void finishedAt(int hour, int howMany) {
    for (int i = 0; i < howMany; ++i) {
      stored(QString("done %1 %2").arg(hour).arg(i), energyAt(6, 1 + i, hour),
             [](TaskBlock& t) { t.state = "completed"; });
    }
  }
  // The effort comes from the single checklist step here, and from the focus flag in highEffort;
  // the sheet shows them as L and H.
  TaskBlock lowEffort(const QString& title, const QDateTime& start) {
    return stored(title, start, [](TaskBlock& t) {
      t.checklistJson =
          encodeChecklist({ChecklistItem{.id = "s", .text = "step", .effort = TaskEffort::low}});
    });
  }
  TaskBlock highEffort(const QString& title, const QDateTime& start) {
    return stored(title, start, [](TaskBlock& t) { t.highFocus = true; });
  }
  // Returns after the first load has been handled. A test that wants to see the loading state
  // calls showEnergyReview itself and holds back the draining.
  EnergyReview* open() {
    showEnergyReview(container(), &window());
    drainEvents();
    return sheet<EnergyReview>();
  }
  // Visibility is asked relative to the sheet, so a child counts as shown unless it or a parent
  // below the sheet is hidden, whatever the state of the window around it.
  QList<QWidget*> visible(const QString& objectName) {
    QList<QWidget*> shown;
    for (QWidget* w : sheet<EnergyReview>()->findChildren<QWidget*>(objectName)) {
      if (w->isVisibleTo(sheet<EnergyReview>())) shown << w;
    }
    return shown;
  }
  // A SheetLine is asked for its full text, a label for its text; a visible widget of another kind
  // adds nothing to the result.
  QStringList lineTexts(const QString& objectName) {
    QStringList texts;
    for (QWidget* w : visible(objectName)) {
      if (auto* line = qobject_cast<SheetLine*>(w))
        texts << line->fullText();
      else if (auto* label = qobject_cast<QLabel*>(w))
        texts << label->text();
    }
    return texts;
  }
  // Presses the first button in the row with this label. A null row or a missing label fails the
  // test, but the assertion only leaves this helper, and the caller carries on.
  void click(QWidget* row, const QString& label) {
    ASSERT_TRUE(row);
    for (auto* button : row->findChildren<SheetMiniButton*>()) {
      if (button->text() == label) return button->click();
    }
    FAIL() << label.toStdString();
  }
};

TEST_F(EnergyReviewTest, ProposesTheHeavyTaskForTheBusiestHourAndAppliesItAsOneStep) {
  // At 08:00 both of today's tasks still lie ahead, so both can be moved.
  clock().set(energyAt(6, 10, 8));
  // Five finishes at 09:00 against three at 14:00 make nine the busiest hour.
  finishedAt(9, 5);
  finishedAt(14, 3);
  const TaskBlock light = lowEffort("Tidy inbox", energyAt(6, 10, 9, 30));
  const TaskBlock heavy = highEffort("Deep work", energyAt(6, 10, 14, 15));
  // The events are not drained yet, so the sheet can be seen while it is still loading.
  showEnergyReview(container(), &window());
  EnergyReview* review = sheet<EnergyReview>();
  ASSERT_TRUE(review);
  EXPECT_TRUE(review->isLoading());
  EXPECT_EQ(visible("EnergyLoading").size(), 1);
  drainEvents();
  EXPECT_FALSE(review->isLoading());
  EXPECT_TRUE(visible("EnergyLoading").isEmpty());
  EXPECT_EQ(lineTexts("EnergyHeadingSubtitle"), QStringList{"You finish most around 09:00"});
  // The heavy task is listed first. The two tasks trade their exact starts, minutes included:
  // 14:15 becomes 09:30 and the other way round.
  EXPECT_EQ(lineTexts("EnergyMoveTitle"), (QStringList{"Deep work", "Tidy inbox"}));
  EXPECT_EQ(lineTexts("EnergyMoveFrom"), (QStringList{"14:15", "09:30"}));
  EXPECT_EQ(lineTexts("EnergyMoveTo"), (QStringList{"09:30", "14:15"}));
  QStringList letters;
  for (QWidget* dot : visible("EnergyEffortDot")) letters << dot->property("letter").toString();
  EXPECT_EQ(letters, (QStringList{"H", "L"}));

  auto* apply = review->findChild<SheetTintedButton*>("EnergyApply");
  ASSERT_TRUE(apply);
  EXPECT_EQ(apply->text(), "Apply this order");
  apply->click();
  drainEvents();
  ASSERT_TRUE(sheet<EnergyReview>());
  // A single undo label covers both moves.
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Reorder by energy");
  // The starts are read back from the store, not from the sheet, to prove that the order was
  // written.
  EXPECT_EQ((*repo().tasks().getBlock(heavy.id))->start, energyAt(6, 10, 9, 30));
  EXPECT_EQ((*repo().tasks().getBlock(light.id))->start, energyAt(6, 10, 14, 15));
  // The new order is the one proposed: nothing is left to suggest.
  EXPECT_TRUE(visible("EnergyMoveLine").isEmpty());
  EXPECT_EQ(lineTexts("EnergyNote").size(), 1);
}

TEST_F(EnergyReviewTest, EqualHoursNameTheEarlierOne) {
  clock().set(energyAt(6, 10, 7));
  // Both hours have four finishes, so only the tie rule can choose between them.
  finishedAt(8, 4);
  finishedAt(16, 4);
  lowEffort("Tidy inbox", energyAt(6, 10, 8, 30));
  highEffort("Deep work", energyAt(6, 10, 16, 30));
  open();
  EXPECT_EQ(lineTexts("EnergyHeadingSubtitle"), QStringList{"You finish most around 08:00"});
}

TEST_F(EnergyReviewTest, ShowsThreeLapsedTasksAndActsOnThem) {
  // Five missed tasks from 1 to 5 April, two more than the sheet shows at once.
  for (int i = 0; i < 5; ++i) {
    stored(QString("Old %1").arg(i), energyAt(4, 1 + i, 9),
           [](TaskBlock& t) { t.state = "missed"; });
  }
  EnergyReview* review = open();
  ASSERT_TRUE(review);
  EXPECT_TRUE(visible("EnergyMoveLine").isEmpty());
  EXPECT_EQ(lineTexts("EnergyHeadingTitle"), QStringList{"FROM A WHILE BACK"});
  QList<QWidget*> rows = visible("EnergyCapsuleRow");
  ASSERT_EQ(rows.size(), 3);
  // The ids are noted before any click, because the rows change after each action.
  const QString keptId = rows[0]->property("taskId").toString();
  const QString droppedId = rows[1]->property("taskId").toString();
  click(rows[0], "Bring back");
  drainEvents();
  // Bringing a task back makes a new one with its own id and selects it, so the selection is the
  // way to find it.
  const QString revived = container().read(selectionProvider).state().soleId().value_or(QString());
  ASSERT_FALSE(revived.isEmpty());
  EXPECT_NE(revived, keptId);
  EXPECT_EQ((*repo().tasks().getBlock(revived))->state, "upcoming");
  // The rows are fetched anew. With the first task answered, the one that stood second now leads
  // the list.
  click(visible("EnergyCapsuleRow")[0], "Let it go");
  drainEvents();
  QStringList left;
  for (QWidget* row : visible("EnergyCapsuleRow")) left << row->property("taskId").toString();
  EXPECT_EQ(left.size(), 3);  // five offered, two answered: the last three remain
  EXPECT_FALSE(left.contains(keptId));
  EXPECT_FALSE(left.contains(droppedId));
}

TEST_F(EnergyReviewTest, NothingToSuggestSaysSo) {
  // No task has been stored, so there is neither a move nor a lapsed task to offer.
  open();
  const QStringList notes = lineTexts("EnergyNote");
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes[0].startsWith("Nothing to suggest right now."));
  auto* footer = sheet<EnergyReview>()->findChild<QLabel*>("PaletteFooter");
  EXPECT_EQ(footer->text(), "Experimental · everything here is local, and reversible with Ctrl+Z");
}

TEST_F(EnergyReviewTest, OnlyTheLatestLoadIsShown) {
  EnergyReview* review = open();
  ASSERT_TRUE(review);
  // Each load raises the generation by one. The two calls follow without the event loop running in
  // between, and the tasks are stored between them, so the three rows must come from the second
  // load.
  const int before = review->generation();
  review->load();
  for (int i = 0; i < 3; ++i)
    stored(QString("Old %1").arg(i), energyAt(4, 1 + i, 9),
           [](TaskBlock& t) { t.state = "missed"; });
  review->load();
  EXPECT_EQ(review->generation(), before + 2);
  drainEvents();
  EXPECT_EQ(visible("EnergyCapsuleRow").size(), 3);
}

TEST_F(EnergyReviewTest, AFailedActionSaysSoAndKeepsTheSheetOpen) {
  const TaskBlock old = stored("Old", energyAt(4, 1, 9), [](TaskBlock& t) { t.state = "missed"; });
  open();
  ASSERT_EQ(visible("EnergyCapsuleRow").size(), 1);
  // The task goes to the trash first and is then removed for good. No events are drained
  // meanwhile, so the row on the sheet still points to a task that no longer exists.
  ASSERT_TRUE(repo().trash().deleteBlock(old.id));
  ASSERT_TRUE(repo().trash().deletePermanently(old.id));
  click(visible("EnergyCapsuleRow")[0], "Bring back");
  drainEvents();
  ASSERT_TRUE(sheet<EnergyReview>());
  EXPECT_EQ(windowSnackBar(container(), &window()).message(), "Could not bring that task back.");
  // A failed revival must not leave a selection behind.
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
}

TEST_F(EnergyReviewTest, ApplyAndLetItGoThatFailSaySoToo) {
  clock().set(energyAt(6, 10, 8));
  finishedAt(9, 5);
  finishedAt(14, 3);
  lowEffort("Tidy inbox", energyAt(6, 10, 9, 30));
  highEffort("Deep work", energyAt(6, 10, 14, 15));
  stored("Old", energyAt(4, 1, 9), [](TaskBlock& t) { t.state = "missed"; });
  EnergyReview* review = open();
  ASSERT_TRUE(review);
  auto* apply = review->findChild<SheetTintedButton*>("EnergyApply");
  ASSERT_TRUE(apply);
  // The row is taken while the table still exists. value(0) gives null if there is none, which
  // click then reports.
  QWidget* capsuleRow = visible("EnergyCapsuleRow").value(0);
  // Without the table every later write to it fails.
  ASSERT_TRUE(container().read(databaseProvider)->execute("DROP TABLE task_blocks"));
  apply->click();
  // Nothing is drained after the click, so the message has to be there as soon as the click
  // returns. The second failure then replaces it.
  EXPECT_EQ(windowSnackBar(container(), &window()).message(), "Could not apply this order.");
  click(capsuleRow, "Let it go");
  EXPECT_EQ(windowSnackBar(container(), &window()).message(), "Could not let that task go.");
  ASSERT_TRUE(sheet<EnergyReview>());
}

TEST_F(EnergyReviewTest, AFailedFirstLoadGivesWayToASentence) {
  // Dropped before the sheet opens, so that the very first load fails. Loading must end all the
  // same, or the sheet would wait forever.
  ASSERT_TRUE(container().read(databaseProvider)->execute("DROP TABLE task_blocks"));
  EnergyReview* review = open();
  ASSERT_TRUE(review);
  EXPECT_FALSE(review->isLoading());
  EXPECT_TRUE(visible("EnergyLoading").isEmpty());
  EXPECT_EQ(lineTexts("EnergyNote"), QStringList{"Could not load suggestions."});
}

TEST_F(EnergyReviewTest, SuggestionsInThePaletteOpensTheSheetNotAPane) {
  showCommandPalette(container(), &window());
  drainEvents();
  // Stands in for typing the query; the highlighted result is then run as if chosen.
  sheet<CommandPalette>()->queryChanged("Suggestions");
  sheet<CommandPalette>()->runHighlighted();
  drainEvents();
  EXPECT_TRUE(sheet<EnergyReview>());
}

}  // namespace
}  // namespace nolvex
