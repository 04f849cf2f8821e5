/*
 * Tests the table of a collection in the inspector together with the real repository behind it.
 * Tests write through the repository or through the table's own cells and buttons, drain the event
 * loop so that the change reaches the section, and then read the widgets by object name. The label
 * of the latest undo step serves as evidence of which write took place, or that none did. Columns
 * come from declared fields, from properties found on rows and from formulas, and the tests cover
 * how each kind appears and goes away.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <QLineEdit>
#include "models/collection/CollectionTable.h"
#include "state/repository/CollectionCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/inspector/CollectionCellField.h"
#include "widgets/inspector/CollectionColumnDialogs.h"
#include "widgets/inspector/CollectionSection.h"
#include "widgets/inspector/CollectionTableLines.h"

namespace nolvex {
namespace {

class CollectionSectionTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Reads the block afresh on each call, so a test gets the current state and not a copy from
  // before its last write. The first value() unwraps the result, the second the optional block.
  TaskBlock collection() { return repo().tasks().getBlock(collectionId).value().value(); }
  QString undoLabel() { return container().read(undoManagerProvider).state().undoLabel.value_or(""); }

  // Draining events after show() lets the section receive its rows before a test looks for cells.
  std::unique_ptr<CollectionSection> show(bool editable = true) {
    auto section = std::make_unique<CollectionSection>(container(), collection(), editable);
    section->resize(900, 400);
    section->show();
    testing::drainEvents();
    return section;
  }
  QString addRow() {
    const auto row = repo().pages().addRow(collectionId, {}).value();
    return row.value().id;
  }
  QString labelText(QWidget* in, const QString& name) {
    auto* label = in->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
  }
  QString rollupText(QWidget* in, const QString& column) {
    auto* cell = in->findChild<CollectionRollupCellView*>("rollup-" + column);
    return cell ? cell->text() : QStringLiteral("<none>");
  }

  // The initializer writes to the repository, which works because the base fixture, and with it
  // the container, is constructed before this member.
  QString collectionId = repo().pages().createCollection({}).value().id;
};

TEST_F(CollectionSectionTest, AnEmptyCollectionShowsNoRowsAndNoRollupLine) {
  // The name is trimmed, inner blanks are reduced to one and letters are lowered, giving "big
  // name" as the key. The header shows it in capitals, followed by the kind.
  repo().pages().addField(collectionId, " Big  Name ").value();
  EXPECT_EQ(undoLabel(), "Collection");
  auto section = show();
  EXPECT_EQ(section->countText(), "0 rows");
  EXPECT_EQ(labelText(section.get(), "collectionEmpty"), "Nothing in here yet.");
  // The column exists, but without rows there is nothing to sum up, so its rollup cell is not
  // created.
  EXPECT_EQ(rollupText(section.get(), "big name"), "<none>");
  EXPECT_EQ(section->header()->cellTexts(), (QStringList{"NAME", "BIG NAME  Text"}));
}

TEST_F(CollectionSectionTest, RowsFieldsAndRollupsFollowTheTaskList) {
  auto section = show();
  const QString first = addRow();
  EXPECT_EQ(undoLabel(), "Set parent");
  // No field was declared here: setting a property on a row is enough to give the table a "done"
  // column.
  repo().fields().setProperty(first, "done", "yes").value();
  const QString second = addRow();
  repo().fields().setProperty(second, "done", "no").value();
  testing::drainEvents();
  EXPECT_EQ(section->countText(), "2 rows");
  ASSERT_NE(section->cellField("title-" + second), nullptr);
  EXPECT_EQ(section->cellField("title-" + second)->placeholderText(), "Untitled");
  EXPECT_EQ(section->cellField(first + "-done")->text(), "yes");
  // One "yes" among two rows is summed up as "1 of 2".
  EXPECT_EQ(rollupText(section.get(), "done"), "DONE 1 of 2");
}

TEST_F(CollectionSectionTest, CellsCommitOnlyChangesAndKeepTheirEditorsAcrossEmissions) {
  const QString row = addRow();
  auto section = show();
  CollectionCellField* title = section->cellField("title-" + row);
  ASSERT_NE(title, nullptr);
  section->activateWindow();
  // The title needs real keyboard focus for the checks below, and a widget gets that just in an
  // active window.
  QApplication::setActiveWindow(section.get());
  title->setFocus();
  testing::drainEvents();
  const QString before = undoLabel();
  // Return without an edit must not write, or an undo step with no effect would be recorded.
  emit title->returnPressed();
  EXPECT_EQ(undoLabel(), before);
  title->setText("Dune");
  emit title->returnPressed();
  EXPECT_EQ(undoLabel(), "Rename block");
  testing::drainEvents();
  // The same pointer after the emission shows that the cell was updated in place. A rebuilt cell
  // would lose focus and cursor in the middle of typing.
  EXPECT_EQ(section->cellField("title-" + row), title);
  EXPECT_EQ(collection().id, collectionId);
  EXPECT_EQ(repo().tasks().getBlock(row).value()->title, "Dune");

  // An emission while the user types never replaces the text.
  title->setText("Dune Mess");
  repo().fields().setTitle(row, "Elsewhere").value();
  testing::drainEvents();
  ASSERT_TRUE(title->hasFocus());
  // While focused, the field holds two states: text() keeps the user's draft "Dune Mess", and
  // value() has already moved on to the stored "Elsewhere".
  EXPECT_EQ(title->text(), "Dune Mess");
  EXPECT_EQ(title->value(), "Elsewhere");
}

// The "rating" column exists because one row has a value for it. Clearing that value leaves
// nothing to hold the column up, so column and cell both vanish.
TEST_F(CollectionSectionTest, ClearingTheOnlyValueOfAnUndeclaredColumnRemovesIt) {
  const QString row = addRow();
  repo().fields().setProperty(row, "rating", "4").value();
  auto section = show();
  CollectionCellField* rating = section->cellField(row + "-rating");
  ASSERT_NE(rating, nullptr);
  rating->setText("");
  emit rating->returnPressed();
  EXPECT_EQ(undoLabel(), "Set field");
  testing::drainEvents();
  EXPECT_EQ(section->cellField(row + "-rating"), nullptr);
}

TEST_F(CollectionSectionTest, ReadOnlyTablesStillOpenRows) {
  const QString row = addRow();
  auto section = show(false);
  EXPECT_EQ(section->findChild<QPushButton*>("", Qt::FindDirectChildrenOnly), nullptr);
  EXPECT_TRUE(section->cellField("title-" + row)->isReadOnly());
  // Read-only mode takes away the actions that change the table, while the button that opens a row
  // stays and still sets the selection.
  for (auto* button : section->findChildren<QPushButton*>()) {
    EXPECT_FALSE(QStringList({"Column", "Formula", "Form", "New row"}).contains(button->text()));
  }
  auto* open = section->findChild<QPushButton*>("open-" + row);
  ASSERT_NE(open, nullptr);
  open->click();
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{row});
}

TEST_F(CollectionSectionTest, NewRowAddsAnUntitledRowLast) {
  addRow();
  auto section = show();
  QPushButton* newRow = nullptr;
  for (auto* button : section->findChildren<QPushButton*>()) {
    if (button->text() == "New row") newRow = button;
  }
  ASSERT_NE(newRow, nullptr);
  newRow->click();
  // The same label as for a row added through the repository, which shows that the button ends in
  // the same write.
  EXPECT_EQ(undoLabel(), "Set parent");
  testing::drainEvents();
  EXPECT_EQ(section->countText(), "2 rows");
}

// The table reads the collection and the tasks filed under it, not every task: it must show what
// a working out over every live task shows (a trashed row, a subtask of a row, a row moved in
// from another collection, a task scheduled on the timeline).
TEST_F(CollectionSectionTest, TheTableFromTheCollectionsOwnCellEqualsTheTableOverEveryTask) {
  repo().pages().addField(collectionId, "size").value();
  const QString first = addRow();
  repo().fields().setProperty(first, "size", "3").value();
  const QString second = addRow();
  repo().fields().setProperty(second, "size", "5").value();
  const QString trashed = addRow();
  ASSERT_TRUE(repo().trash().deleteBlock(trashed).ok());
  const QString other = repo().pages().createCollection({}).value().id;
  const QString elsewhere = repo().pages().addRow(other, {}).value().value().id;
  // A row created under another collection and then moved here has to be counted like one created
  // here.
  ASSERT_TRUE(repo().pages().setParent(elsewhere, collectionId).ok());
  const QString sub = repo().tasks().createUnscheduled(QStringLiteral("Sub")).value().id;
  // The parent is a row and not the collection, so this task belongs one level too deep to be a
  // row itself.
  ASSERT_TRUE(repo().pages().setParent(sub, first).ok());
  const QDateTime now = testing::defaultTestNow();
  const QString scheduled = repo().tasks().createBlock(now, now.addSecs(600)).value().id;
  ASSERT_TRUE(repo().pages().setParent(scheduled, collectionId).ok());

  // The subscription is kept in a variable so that the provider stays observed while events drain
  // and its value is read below.
  auto held = container().subscribe(collectionWithRowsProvider(collectionId), [](const auto&) {});
  testing::drainEvents();
  const auto& own = container().read(collectionWithRowsProvider(collectionId));
  ASSERT_TRUE(own.hasValue());
  ASSERT_FALSE(own.value().empty());
  EXPECT_EQ(own.value().front().id, collectionId);
  // Both tables get the same collection and the same time, so a difference can come just from the
  // list of tasks they were given.
  const CollectionTable narrow = CollectionTable::derive(collection(), own.value(), now);
  const CollectionTable whole =
      CollectionTable::derive(collection(), repo().tasks().getAllBlocks().value(), now);
  QStringList narrowIds;
  QStringList wholeIds;
  for (const CollectionTableRow& row : narrow.rows) narrowIds.append(row.task.id);
  for (const CollectionTableRow& row : whole.rows) wholeIds.append(row.task.id);
  EXPECT_EQ(narrowIds, wholeIds);
  // Four rows are left: first, second, the one moved in and the scheduled one. The fixed count
  // matters because two equally wrong lists would also be equal.
  EXPECT_EQ(narrowIds.size(), 4);
  EXPECT_FALSE(narrowIds.contains(trashed));
  EXPECT_FALSE(narrowIds.contains(sub));
  EXPECT_EQ(narrow.columns, whole.columns);
  EXPECT_EQ(narrow.schema.kinds, whole.schema.kinds);
  auto section = show();
  EXPECT_EQ(section->countText(), "4 rows");
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

// Matches by the visible text and gives nullptr when no button has it, so it can also show that an
// action is absent.
QPushButton* collectionAction(QWidget* section, const QString& text) {
  for (auto* button : section->findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

TEST_F(CollectionSectionTest, NewColumnDeclaresTheNormalisedName) {
  auto section = show();
  collectionAction(section.get(), "Column")->click();
  auto* dialog = section->findChild<NewColumnDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameField()->placeholderText(), "Rating, Author, Status…");
  // The absent web API client offers no form.
  EXPECT_EQ(collectionAction(section.get(), "Form"), nullptr);
  dialog->nameField()->setText(" Big  Name ");
  emit dialog->nameField()->returnPressed();
  // The dialog's Return has to end in the same declared field as a direct addField call, under the
  // same undo label.
  EXPECT_EQ(undoLabel(), "Collection");
  testing::drainEvents();
  EXPECT_TRUE(section->header()->cellTexts().contains("BIG NAME  Text"));
}

TEST_F(CollectionSectionTest, ARefusedFormulaIsToldAndSixHideTheAction) {
  const QString row = addRow();
  repo().fields().setProperty(row, "qty", "2").value();
  auto section = show();
  QPushButton* formula = collectionAction(section.get(), "Formula");
  ASSERT_NE(formula, nullptr);
  formula->click();
  auto* dialog = section->findChild<FormulaColumnDialog*>();
  ASSERT_NE(dialog, nullptr);
  dialog->nameField()->setText("Total");
  // The table has "qty" but no "price", so the formula names an unknown column and is refused.
  dialog->formulaField()->setText("price * qty");
  emit dialog->formulaField()->returnPressed();
  EXPECT_EQ(windowSnackBar(container(), section.get()).message(),
            "That formula doesn't work — check the column names, and that it is arithmetic over "
            "columns this table has.");
  EXPECT_GT(windowSnackBar(container(), section.get()).remainingMs(), 3'900);

  // These formulas use the existing "qty" and are accepted. With the sixth the limit is reached
  // and the action goes.
  for (int index = 0; index < 6; ++index) {
    ASSERT_TRUE(repo().pages().addComputedColumn(collectionId, QStringLiteral("f%1").arg(index),
                                                 "qty * 2").value());
  }
  testing::drainEvents();
  // The button is hidden and not deleted, so the pointer taken before the columns were added can
  // still be used.
  EXPECT_TRUE(formula->isHidden());
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

TEST_F(CollectionSectionTest, ColumnsHaveFixedWidthsAndTheTableTakesItsShareOfTheWindow) {
  const QString row = addRow();
  repo().fields().setProperty(row, "price", "12.50").value();
  repo().fields().setProperty(row, "qty", "2").value();
  ASSERT_TRUE(repo().pages().addComputedColumn(collectionId, "Total", "price * qty").value());
  QWidget window;
  window.resize(2000, 600);
  // The window owns the section, and its width, not the section's, sets the smallest width of the
  // table.
  auto* section = new CollectionSection(container(), collection(), true, &window);
  section->resize(300, 400);
  window.show();
  testing::drainEvents();

  auto* open = section->findChild<QPushButton*>("open-" + row);
  ASSERT_NE(open, nullptr);
  // The open button and the title field share the 190 pixels of the name column.
  EXPECT_EQ(open->width() + section->cellField("title-" + row)->width(), 190);
  EXPECT_EQ(section->cellField(row + "-price")->width(), 130);
  EXPECT_EQ(section->header()->cellTexts(),
            (QStringList{"NAME", "PRICE  Number", "QTY  Number", "TOTAL  price * qty"}));
  // 190 + 3 × 130 is narrower than 30 % of the window: the content takes the share, wider than
  // the 300-px section, so it scrolls sideways.
  EXPECT_EQ(section->tableContent()->minimumWidth(), 600);
  EXPECT_GE(section->tableContent()->width(), 600);

  window.resize(1000, 600);
  testing::drainEvents();
  // 30 % of 1000 is 300, less than the 580 pixels of the columns, so the columns now decide.
  EXPECT_EQ(section->tableContent()->minimumWidth(), 190 + 3 * 130);
  bool formulaShown = false;
  // 12.50 × 2 is shown as "25", without decimals. The label has no name to look up, so all labels
  // are searched for the text.
  for (auto* label : section->findChildren<QLabel*>()) formulaShown |= label->text() == "25";
  EXPECT_TRUE(formulaShown);
  EXPECT_EQ(rollupText(section, "price"), "TOTAL 12.5");
}

}  // namespace
}  // namespace nolvex
