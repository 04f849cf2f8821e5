/*
 * Drives the list of saved selections, which holds two kinds of row: frozen lists of task ids and
 * smart views that store a rule. Tests save through the marker store, open the dialog over the
 * fixture's window, then use the row buttons or open a row and read the result from the
 * container's selection, view and sort. Two tests overwrite stored JSON with SQL to see how
 * unreadable rows are shown. After a change made while the dialog is open, events are drained
 * before its rows are read again.
 */
#include <gtest/gtest.h>

#include "FiltersFixture.h"
#include "data/TaskQueries.h"
#include "models/task/TaskEnums.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/filters/FilterDialogs.h"
#include "widgets/filters/SavedSelectionsDialog.h"
#include "widgets/filters/SelectionRow.h"
#include "widgets/filters/SmartViewDialog.h"

namespace nolvex::testing {
namespace {

class SavedSelectionsDialogTest : public FiltersFixture {
 protected:
  // Returns null when the topmost layer holds something else, so callers can assert on the result.
  SavedSelectionsDialog* open() {
    showSavedSelectionsDialog(container(), &window());
    return top<SavedSelectionsDialog>();
  }
  // Gives the first row with this name, or null. Look a row up again after the list changes
  // instead of keeping the old pointer.
  SelectionRow* row(SavedSelectionsDialog* dialog, const QString& name) {
    for (SelectionRow* row : dialog->rows()) {
      if (row->selection().name == name) return row;
    }
    return nullptr;
  }
  QStringList selected() { return container().read(selectionProvider).state().ids(); }
};

TEST_F(SavedSelectionsDialogTest, NothingSavedShowsTheTextAndStillOffersANewSmartView) {
  SavedSelectionsDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->showsEmptyText());
  EXPECT_EQ(dialog->newSmartViewButton()->toolTip(),
            "New smart view — saves the question, not the answer");
  dialog->newSmartViewButton()->click();
  EXPECT_NE(top<SmartViewDialog>(), nullptr);
  // The events need not be drained here, since topLayer() passes over a layer that is already
  // closing.
  topLayer()->dismiss();
  EXPECT_EQ(top<SavedSelectionsDialog>(), dialog) << "it stays open underneath";
}

TEST_F(SavedSelectionsDialogTest, AFrozenListCountsItsIdsAndOpensOnlyLiveTasks) {
  const TaskBlock kept = task(QStringLiteral("Kept"), 2);
  const TaskBlock early = task(QStringLiteral("Early"), 1);
  const TaskBlock gone = task(QStringLiteral("Gone"), 3);
  // Saved out of start order and with a task that is deleted next, so that the stored list and
  // what opens from it differ in both order and length.
  ASSERT_TRUE(repo().markers().saveSelection(QStringLiteral("Mine"), {kept.id, gone.id, early.id}));
  ASSERT_TRUE(repo().trash().deleteBlock(gone.id));
  ASSERT_TRUE(repo().markers().saveSelection(QStringLiteral("Broken"), {}));
  // Valid JSON, but numbers are not ids, so the list does not decode and the row counts zero
  // blocks.
  ASSERT_TRUE(db().execute(QStringLiteral(
      "UPDATE saved_selections SET block_ids_json = '[1, 2]' WHERE name = 'Broken'")));

  SavedSelectionsDialog* dialog = open();
  ASSERT_EQ(dialog->rows().size(), 2);
  EXPECT_FALSE(row(dialog, "Mine")->isSmart());
  // Counts the stored ids, including the deleted task; it is opening the row that drops it.
  EXPECT_EQ(row(dialog, "Mine")->subtitle(), "3 blocks");
  EXPECT_EQ(row(dialog, "Mine")->lensButton()->toolTip(), "Also remember how this is laid out now");
  EXPECT_EQ(row(dialog, "Broken")->subtitle(), "0 blocks");

  dialog->open(*row(dialog, "Mine"));
  // Ordered by start, one hour before two hours, and not in the order the ids were saved.
  EXPECT_EQ(selected(), QStringList({early.id, kept.id}));
  EXPECT_EQ(topLayer(), nullptr);
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Timeline);
}

TEST_F(SavedSelectionsDialogTest, ASmartViewCountsWhatItFindsNowAndOpensWithItsLens) {
  task(QStringLiteral("Not missed"));
  FilterRule rule;
  rule.states = {BlockState::missed};
  ASSERT_TRUE(repo().markers().saveFilter(
      QStringLiteral("Missed"), rule,
      ViewLens{QStringLiteral("table"), std::nullopt, QStringLiteral("due"), true}));
  // An earlier selection that has to go: the view finds nothing, and opening it must leave the
  // selection empty instead of keeping "old".
  container().read(selectionProvider).selectMany({QStringLiteral("old")});

  SavedSelectionsDialog* dialog = open();
  SelectionRow* smart = row(dialog, "Missed");
  ASSERT_NE(smart, nullptr);
  EXPECT_TRUE(smart->isSmart());
  // Three parts: the rule in words, the number of matches at this moment, and the layout. The lens
  // has no grouping, so no "by day" appears.
  EXPECT_EQ(smart->subtitle(), "missed · 0 now · Table, by due, descending");
  EXPECT_EQ(smart->lensButton()->toolTip(), "Update the layout this opens with");

  dialog->open(*smart);
  EXPECT_TRUE(selected().isEmpty());
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Table);
  // The lens stores descending as true while the table sort stores ascending, so the flag turns
  // over on the way.
  EXPECT_EQ(container().read(tableSortProvider), (TableSort{QStringLiteral("due"), false}));
  EXPECT_EQ(topLayer(), nullptr);
}

TEST_F(SavedSelectionsDialogTest, TheCameraStoresTheLayoutAndDeleteRemovesTheRowOnly) {
  const TaskBlock one = task(QStringLiteral("One"));
  ASSERT_TRUE(repo().markers().saveSelection(QStringLiteral("Mine"), {one.id}));
  // Set before the camera button is pressed, because the click captures the layout in use at that
  // moment.
  container().set(workspaceViewProvider, WorkspaceView::Board);
  SavedSelectionsDialog* dialog = open();
  row(dialog, "Mine")->lensButton()->click();
  drainEvents();
  // The stored lens changes the row's text and tooltip, so the row is fetched anew once the events
  // have run.
  SelectionRow* relensed = row(dialog, "Mine");
  EXPECT_EQ(relensed->lensButton()->toolTip(), "Update the layout this opens with");
  EXPECT_EQ(relensed->subtitle(), "1 blocks · Board, by day, by start");

  relensed->deleteButton()->click();
  drainEvents();
  EXPECT_TRUE(dialog->showsEmptyText());
  // Deleting the saved selection must leave the task it listed out of the trash.
  EXPECT_FALSE(db().getBlock(one.id).value()->deleted);
}

TEST_F(SavedSelectionsDialogTest, AnUnreadableRuleOrLensMakesAPlainRow) {
  ASSERT_TRUE(repo().markers().saveFilter(QStringLiteral("Odd"), FilterRule{}));
  // Both columns get well-formed JSON of the wrong shape: text where the states need a list, and a
  // number where the lens needs a view name. Neither reads, so the row falls back to a frozen list
  // with no ids.
  ASSERT_TRUE(db().execute(QStringLiteral(
      "UPDATE saved_selections SET rule_json = '{\"states\":\"active\"}', lens_json = "
      "'{\"v\":3}'")));
  SavedSelectionsDialog* dialog = open();
  SelectionRow* odd = row(dialog, "Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_FALSE(odd->isSmart());
  EXPECT_FALSE(odd->lens());
  EXPECT_EQ(odd->subtitle(), "0 blocks");
}

}  // namespace
}  // namespace nolvex::testing
