/*
 * Drives the trash list and the confirmation for emptying it. Tests place tasks in the trash
 * either by writing a row already marked as deleted or through the repository, then press the
 * buttons and check both the database and the rows on screen. The two are checked apart: the
 * database right after a click, the list after events are drained. Several tests change a task
 * behind the dialog's back, because a permanent delete must go by the task's present state and not
 * by what the row showed.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "FiltersFixture.h"
#include "data/TaskQueries.h"
#include "models/task/HistoryEvent.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/SealedTasks.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/filters/ConfirmEmptyTrash.h"
#include "widgets/filters/FilterDialogs.h"
#include "widgets/filters/TrashDialog.h"
#include "widgets/filters/TrashRow.h"

namespace nolvex::testing {
namespace {

class TrashDialogTest : public FiltersFixture {
 protected:
  TrashDialog* open() {
    showTrashDialog(container(), &window());
    return top<TrashDialog>();
  }
  // The deleted mark and the time are set before the test's own adjust runs, so a test can still
  // override them. It writes the row directly and does not go through the repository's delete.
  TaskBlock trashed(const QString& title, double hours = 1,
                    const std::function<void(TaskBlock&)>& adjust = {}) {
    return task(title, hours, [&](TaskBlock& row) {
      row.deleted = true;
      // Earlier than anything deleted during a test, which goes to the top of the list.
      row.updatedAt = clock().now().addSecs(-3600);
      if (adjust) adjust(row);
    });
  }
  // True for tasks in the trash as well: getBlock also returns rows marked deleted, so false means
  // the row is gone for good.
  bool exists(const QString& id) { return db().getBlock(id).value().has_value(); }
};

TEST_F(TrashDialogTest, AnEmptyTrashSaysSoWithoutAnEmptyButton) {
  task(QStringLiteral("Still here"));
  TrashDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->showsEmptyText());
  EXPECT_TRUE(dialog->rows().isEmpty());
  EXPECT_TRUE(dialog->emptyButton()->isHidden());
  EXPECT_NE(dialog->findChild<GlyphButton*>(QStringLiteral("DialogClose")), nullptr);
}

TEST_F(TrashDialogTest, RowsShowTitleDateAndStateAndFollowTheStream) {
  trashed(QStringLiteral("  Write report  "), 1,
          [](TaskBlock& row) { row.state = QStringLiteral("missed"); });
  trashed(QStringLiteral("   "));
  TrashDialog* dialog = open();
  ASSERT_EQ(dialog->rows().size(), 2);
  EXPECT_FALSE(dialog->emptyButton()->isHidden());
  // Both rows carry the same update time, so their order is not settled and the titles are looked
  // up instead of compared by position.
  QStringList titles;
  for (TrashRow* row : dialog->rows()) titles << row->title();
  EXPECT_TRUE(titles.contains("Write report"));
  EXPECT_TRUE(titles.contains("Untitled task"));
  for (TrashRow* row : dialog->rows()) {
    if (row->title() == "Write report") {
      EXPECT_EQ(row->subtitle(), "Jun 10, 2025 · missed");
    }
  }

  const TaskBlock late = task(QStringLiteral("Deleted while open"));
  ASSERT_TRUE(repo().trash().deleteBlock(late.id));
  drainEvents();
  ASSERT_EQ(dialog->rows().size(), 3);
  // Its deletion is newer than the others, which were dated an hour back, so it comes first.
  EXPECT_EQ(dialog->rows().front()->title(), "Deleted while open");
}

TEST_F(TrashDialogTest, ASealedTasksTitleStaysHiddenUntilUnsealedThisRun) {
  // Ran from three to two hours ago and was completed one hour ago. The seal hash is what makes
  // the list hide its title.
  const TaskBlock sealed = trashed(QStringLiteral("Letter to myself"), -3, [&](TaskBlock& row) {
    row.state = QStringLiteral("completed");
    row.sealCodeHash = QStringLiteral("hash");
    row.historyJson = encodeHistory(
        {HistoryEvent{clock().now().addSecs(-3600), HistoryEventType::completed, QString()}});
  });
  TrashDialog* dialog = open();
  ASSERT_EQ(dialog->rows().size(), 1);
  EXPECT_EQ(dialog->rows().front()->title(), "Sealed task");
  // Goes through every label in the dialog, so the title cannot slip out in a subtitle or other
  // text either.
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains("Letter")) << label->text().toStdString();
  }
  topLayer()->dismiss();
  drainEvents();

  // Unsealing lives in the container and not in the task's row, so it lasts as long as this run.
  // The dialog is opened anew to read it.
  container().set(unsealedForSessionProvider, QSet<QString>{sealed.id});
  EXPECT_EQ(open()->rows().front()->title(), "Letter to myself");
}

TEST_F(TrashDialogTest, PutBackAndDeletePermanently) {
  const TaskBlock back = trashed(QStringLiteral("Back"));
  const TaskBlock gone = trashed(QStringLiteral("Gone"));
  TrashDialog* dialog = open();
  for (TrashRow* row : dialog->rows()) {
    if (row->taskId() == back.id) {
      EXPECT_EQ(row->restoreButton()->toolTip(), "Put it back");
      row->restoreButton()->click();
    } else {
      EXPECT_EQ(row->deleteButton()->toolTip(), "Delete permanently");
      row->deleteButton()->click();
    }
  }
  // Read before the events are drained, so both clicks must have changed the database by the time
  // they return.
  EXPECT_FALSE(db().getBlock(back.id).value()->deleted);
  EXPECT_FALSE(exists(gone.id));
  drainEvents();
  EXPECT_TRUE(dialog->showsEmptyText());
  EXPECT_TRUE(dialog->emptyButton()->isHidden());
}

TEST_F(TrashDialogTest, DeletePermanentlySparesATaskPutBackMeanwhile) {
  const TaskBlock undone = trashed(QStringLiteral("Undone elsewhere"));
  TrashDialog* dialog = open();
  TrashRow* row = dialog->rows().front();
  // The events are not drained, so the row still stands on screen while its task is already out of
  // the trash. The click must then leave the task alone.
  ASSERT_TRUE(repo().trash().restoreBlock(undone.id));
  row->deleteButton()->click();
  EXPECT_TRUE(exists(undone.id));
}

TEST_F(TrashDialogTest, TheConfirmationCountsTasksAndSpeaksOfOneWithoutPlural) {
  EXPECT_EQ(emptyTrashMessage(1),
            "This permanently removes 1 task. Unlike deleting, this one cannot be undone.");
  EXPECT_EQ(emptyTrashMessage(3),
            "This permanently removes 3 tasks. Unlike deleting, this one cannot be undone.");
  trashed(QStringLiteral("Only one"));
  // The button opens a question on top of the trash, so top<ConfirmDialog>() finds it at once.
  open()->emptyButton()->click();
  auto* alert = top<ConfirmDialog>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->bodyLabel()->text(),
            emptyTrashMessage(1));
}

TEST_F(TrashDialogTest, EmptyRemovesExactlyTheTasksItCountedAndOnlyOnYes) {
  const TaskBlock first = trashed(QStringLiteral("First"));
  const TaskBlock second = trashed(QStringLiteral("Second"));
  TrashDialog* dialog = open();

  dialog->emptyButton()->click();
  // Saying no must remove nothing and close just the question.
  top<ConfirmDialog>()->cancelButton()->click();
  drainEvents();
  EXPECT_EQ(top<TrashDialog>(), dialog) << "the trash stays open";
  EXPECT_TRUE(exists(first.id));

  dialog->emptyButton()->click();
  auto* alert = top<ConfirmDialog>();
  ASSERT_NE(alert, nullptr);
  // While the question stands, one counted task is put back and a new one is deleted.
  ASSERT_TRUE(repo().trash().restoreBlock(second.id));
  const TaskBlock newcomer = task(QStringLiteral("Newcomer"));
  ASSERT_TRUE(repo().trash().deleteBlock(newcomer.id));
  alert->confirmButton()->click();
  // Three outcomes from one yes: First was counted and still in the trash, so it goes; Second was
  // counted but put back, so it stays; Newcomer is in the trash but was not counted, so it stays
  // there.
  EXPECT_FALSE(exists(first.id));
  EXPECT_FALSE(db().getBlock(second.id).value()->deleted);
  EXPECT_TRUE(db().getBlock(newcomer.id).value()->deleted);
  drainEvents();
  EXPECT_EQ(top<TrashDialog>(), dialog);
  ASSERT_EQ(dialog->rows().size(), 1);
  EXPECT_EQ(dialog->rows().front()->taskId(), newcomer.id);
}

}  // namespace
}  // namespace nolvex::testing
