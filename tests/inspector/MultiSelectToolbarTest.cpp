/*
 * Tests the summary the inspector shows for several selected tasks: its count, its list of rows,
 * the close control and saving the selection under a name. The summary gets its ids when it is
 * built and reads the tasks from the repository, while closing acts on the selection held in the
 * container. Saving runs through a dialog that is found by object name, and its result is read
 * back from the marker store.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/cells/Container.h"
#include "data/SavedListQueries.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "widgets/inspector/MultiSelectToolbar.h"

namespace nolvex {
namespace {

class MultiSelectToolbarTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  TaskBlock task(const QString& title, int hour) {
    const QDateTime start(QDate(2025, 6, 10), QTime(hour, 0));
    return *repo().tasks().createBlock(start, start.addSecs(3600), {.title = title});
  }
  // The ids are handed over directly and do not touch the selection in the container; a test that
  // checks the selection must set it itself.
  std::unique_ptr<MultiSelectToolbar> summary(const QStringList& ids) {
    auto made = std::make_unique<MultiSelectToolbar>(container(), ids);
    made->resize(400, 500);
    made->show();
    testing::drainEvents();
    return made;
  }
  // Hidden rows are skipped, because an id can have a row that is not displayed.
  static QStringList visibleTitles(const MultiSelectToolbar& shown) {
    QStringList titles;
    for (const SelectedRow* row : shown.rows()) {
      if (!row->isHidden()) titles.append(row->titleText());
    }
    return titles;
  }
  // Reads the stored selections once by watching them and draining events until the answer
  // arrives. A failed answer leaves the list empty, so it looks the same as nothing saved.
  SavedSelections saved() {
    SavedSelections all;
    auto watch =
        repo().markers().watchSavedSelections([&all](const Result<SavedSelections>& answer) {
          if (answer) all = *answer;
        });
    testing::drainEvents();
    return all;
  }
  // The dialog may be a child of the summary's window or a window of its own, so both places are
  // searched. The second search asks for a visible one, to pass over a dialog that was already
  // closed. The result is null when neither finds it, and callers check for that.
  QDialog* openSaveDialog(MultiSelectToolbar& shown) {
    shown.saveChip()->click();
    auto* dialog = shown.window()->findChild<QDialog*>("saveSelectionDialog");
    if (!dialog) {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "saveSelectionDialog" && top->isVisible()) {
          dialog = qobject_cast<QDialog*>(top);
        }
      }
    }
    return dialog;
  }
};

// The header counts the ids it was given, 4, while the list leaves out the purged task and shows 3
// rows. A task in the trash still exists and is listed. The order is that of the selection, so
// "Late" at 15:00 stands before the untitled task at 9:00.
TEST_F(MultiSelectToolbarTest, CountsEveryIdListsThoseThatExistInSelectionOrder) {
  const TaskBlock late = task("Late", 15);
  const TaskBlock early = task("", 9);
  const TaskBlock purged = task("Purged", 11);
  const TaskBlock trashed = task("Trashed", 12);
  ASSERT_TRUE(repo().trash().deleteBlock(purged.id));
  // Purging takes two steps: the task goes to the trash first, then the trash is emptied of this
  // one id.
  ASSERT_TRUE(repo().trash().emptyTrash(QStringList{purged.id}));
  ASSERT_TRUE(repo().trash().deleteBlock(trashed.id));
  const auto shown = summary({late.id, purged.id, early.id, trashed.id});
  EXPECT_EQ(shown->header()->text(), "4 selected");
  EXPECT_EQ(shown->hint()->text(),
            "Theme, priority, grouping and delete for all of these are on the toolbar below.");
  EXPECT_EQ(visibleTitles(*shown), (QStringList{"Late", "Untitled", "Trashed"}));
  EXPECT_EQ(shown->saveChip()->text(), "Save selection");
}

TEST_F(MultiSelectToolbarTest, ALineShowsItsTimeAllDayAndTheGroupIcon) {
  const TaskBlock plain = task("Plain", 9);
  const TaskBlock grouped = task("Grouped", 11);
  const TaskBlock other = task("Other", 13);
  // The partner is left out of the summary on purpose: the icon depends on the task being in a
  // group, not on the rest of the group being selected.
  ASSERT_TRUE(repo().splits().groupBlocks({grouped.id, other.id}));
  const QDateTime midnight(QDate(2025, 6, 11), QTime(0, 0));
  // Midnight to the next midnight is the span that is shown as "All day" instead of two times.
  const TaskBlock day =
      *repo().tasks().createBlock(midnight, midnight.addDays(1), {.title = "Day"});
  const auto shown = summary({plain.id, grouped.id, day.id});
  const auto rows = shown->rows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0]->timeText(), "09:00 – 10:00");
  EXPECT_FALSE(rows[0]->showsGroupIcon());
  EXPECT_TRUE(rows[1]->showsGroupIcon());
  EXPECT_EQ(rows[2]->timeText(), "All day");
}

TEST_F(MultiSelectToolbarTest, TheCloseControlEmptiesTheSelection) {
  const TaskBlock a = task("A", 9);
  const TaskBlock b = task("B", 11);
  // The close control clears this shared selection, so it has to hold the tasks before the click.
  container().read(selectionProvider).selectMany({a.id, b.id});
  const auto shown = summary({a.id, b.id});
  shown->closeControl()->click();
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
}

// Pressing Return in the name field stores nothing; only the button does. The name " Trip " is
// stored as "Trip", and the count of undo steps stays as it was.
TEST_F(MultiSelectToolbarTest, SavingTakesOnlyTheButtonTrimsTheNameAndRecordsNoStep) {
  const TaskBlock a = task("A", 9);
  const TaskBlock b = task("B", 11);
  const auto shown = summary({b.id, a.id});
  // Taken after the tasks are created, so that only the effect of saving is measured.
  const int steps = container().read(undoManagerProvider).undoCount();

  QDialog* dialog = openSaveDialog(*shown);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Save selection");
  auto* name = dialog->findChild<QLineEdit*>("saveSelectionName");
  EXPECT_EQ(name->placeholderText(), "e.g. Semester 1");
  name->setText(QStringLiteral(" Trip "));
  QTest::keyClick(name, Qt::Key_Return);
  // Gives a save started by the key time to finish, so that the empty result means something.
  testing::drainEvents();
  EXPECT_TRUE(saved().empty());
  dialog->findChild<QPushButton*>("saveSelectionSave")->click();
  testing::drainEvents();
  const SavedSelections after = saved();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.front().name, "Trip");
  // The ids are stored in selection order, b before a, although a starts earlier.
  EXPECT_EQ(after.front().blockIdsJson, QString("[\"%1\",\"%2\"]").arg(b.id, a.id));
  EXPECT_EQ(container().read(undoManagerProvider).undoCount(), steps);

  // A name of spaces saves nothing.
  dialog = openSaveDialog(*shown);
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit*>("saveSelectionName")->setText(QStringLiteral("   "));
  dialog->findChild<QPushButton*>("saveSelectionSave")->click();
  testing::drainEvents();
  // Still the one entry from the first save, so the blank name added nothing and left the earlier
  // selection in place.
  EXPECT_EQ(saved().size(), 1u);
}

}  // namespace
}  // namespace nolvex
