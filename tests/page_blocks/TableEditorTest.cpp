/*
 * Checks the table editor's grid, its saving of cells, its column widths and its totals row. Tests
 * mostly build the editor directly through the fixture's editorFor(), act on a button, a cell or
 * setCell(), and read the result both from the `reported` blocks and from the editor itself. No
 * report is handed back as new input, so a second action has to build on the editor's own present
 * cells. Two tests reach further: one removes editors of several kinds while an edit is pending,
 * and one puts a table under the lifted text of the touch preset.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/page/PageTable.h"
#include "page_blocks/BlockTreeFixture.h"
#include "support/AppFixture.h"
#include "widgets/common/SmallTextLift.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/TableColumns.h"
#include "widgets/inspector/pageblocks/TableEditor.h"

namespace nolvex {
namespace {

// The cells are kept as given, ragged rows included, which lets a test hand the editor rows
// shorter than the header.
PageBlock tableOf(PageTable cells, bool totals = false) {
  PageBlock block = testing::blockOf("tb", PageBlockKind::table);
  block.cells = std::move(cells);
  block.totals = totals;
  return block;
}

class TableEditorTest : public testing::AppFixture {
 protected:
  BlockEditorInput inputFor(const PageBlock& block) {
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reported.push_back(changed); };
    input.taskId = "task";
    return input;
  }
  // The caller owns the editor, which has no parent. Events are processed once so that the layout
  // is done before a test reads any geometry.
  std::unique_ptr<TableEditor> editorFor(const PageBlock& block) {
    auto made = std::make_unique<TableEditor>(container(), inputFor(block));
    made->resize(420, 300);
    made->show();
    QApplication::processEvents();
    return made;
  }

  std::vector<PageBlock> reported;
};

TEST_F(TableEditorTest, ATableWithoutCellsShowsNothingAtAll) {
  auto editor = editorFor(tableOf({}));
  // isVisibleTo() asks whether the part would show within the editor, apart from whether the
  // editor itself is on the screen.
  EXPECT_FALSE(editor->scroller()->isVisibleTo(editor.get()));
  EXPECT_FALSE(editor->rowButton()->isVisibleTo(editor.get()));
  EXPECT_EQ(editor->shownRows(), 0);
  EXPECT_LE(editor->sizeHint().height(), 0);
}

TEST_F(TableEditorTest, TheHeaderRowIsBoldWithNumberedHintsAndEmptyColumnsAreNarrowest) {
  auto editor = editorFor(tableOf({{"", "", ""}, {"a", "", ""}}));
  ASSERT_EQ(editor->shownRows(), 2);
  ASSERT_EQ(editor->shownColumns(), 3);
  EXPECT_EQ(editor->columnWidths(), (QList<double>{84, 84, 84}));
  for (int c = 0; c < 3; ++c) {
    BlockField* header = editor->cell(0, c);
    // The hint counts from one while the cell index and object name count from zero: cell (0, 0)
    // hints "Col 1" and is named "tb-cell-0-0".
    EXPECT_EQ(header->input().hint, QStringLiteral("Col %1").arg(c + 1));
    EXPECT_EQ(header->input().style.weight, QFont::Bold);
    EXPECT_EQ(header->objectName(), QStringLiteral("tb-cell-0-%1").arg(c));
    EXPECT_FALSE(header->input().multiline);
    EXPECT_FALSE(header->input().autofocus);
    // The column's width includes 22 of room around the text, so the field in a column of 84 is 62
    // wide.
    EXPECT_EQ(header->width(), 84 - 22);
  }
  EXPECT_EQ(editor->cell(1, 0)->input().hint, "");
  EXPECT_EQ(editor->cell(1, 0)->input().style.weight, QFont::Normal);
  EXPECT_EQ(editor->cell(1, 0)->text(), "a");
  EXPECT_EQ(editor->rowButton()->text(), "Row");
  EXPECT_EQ(editor->columnButton()->text(), "Column");
  EXPECT_TRUE(editor->rowButton()->compact());
}

TEST_F(TableEditorTest, RowAndColumnGrowTheGridAndASetCellOutsideChangesNothing) {
  auto editor = editorFor(tableOf({{"a", "b", "c"}, {"1"}}));
  editor->rowButton()->click();
  ASSERT_EQ(reported.size(), 1u);
  // The short row {"1"} is filled up to the header's three columns in the same report that adds
  // the new row.
  EXPECT_EQ(reported.back().cells,
            (PageTable{{"a", "b", "c"}, {"1", "", ""}, {"", "", ""}}));
  EXPECT_EQ(editor->shownRows(), 3);
  editor->columnButton()->click();
  // The new column is added to the three-row grid from the click before, although no new input was
  // set in between.
  EXPECT_EQ(reported.back().cells,
            (PageTable{{"a", "b", "c", ""}, {"1", "", "", ""}, {"", "", "", ""}}));
  EXPECT_EQ(editor->shownColumns(), 4);
  EXPECT_EQ(editor->cell(0, 3)->input().hint, "Col 4");

  const size_t before = reported.size();
  // The grid now has 3 rows and 4 columns, so row 3 and column 4 are the first positions outside
  // it. Such a call must neither grow the grid nor report.
  editor->setCell(3, 0, "x");
  editor->setCell(0, 4, "x");
  editor->setCell(-1, 0, "x");
  EXPECT_EQ(reported.size(), before);
  editor->setCell(2, 1, "x");
  EXPECT_EQ(reported.back().cells.at(2), (QStringList{"", "x", "", ""}));
}

TEST_F(TableEditorTest, ATypedCellIsSavedThroughItsPositionAndWidensItsColumn) {
  auto editor = editorFor(tableOf({{"", ""}, {"", ""}}));
  BlockField* cell = editor->cell(1, 1);
  cell->editor()->setPlainText("A long enough text to need a wider column");
  // Saves at once instead of waiting for the typing pause.
  cell->flushPending();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported.back().cells.at(1).at(1), "A long enough text to need a wider column");
  EXPECT_EQ(editor->columnWidths().at(0), 84);
  EXPECT_GT(editor->columnWidths().at(1), 84);
  // The typed text widens its own column alone, and no further than the limit of 260.
  EXPECT_LE(editor->columnWidths().at(1), 260);
}

TEST_F(TableEditorTest, ColumnsAreMeasuredAgainWhenTheDefaultFontChanges) {
  const QFont saved = QGuiApplication::font();
  QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
  // Sixteen times "i": a very narrow letter in a proportional font, but as wide as any other in a
  // monospaced one, so the change of font shows clearly in the width.
  auto editor = editorFor(tableOf({{"", ""}, {"", QString(16, 'i')}}));
  const double narrow = editor->columnWidths().at(1);
  QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
  // The cells equal those from before, so the new font is the one reason to measure again; widths
  // kept just because the texts are unchanged would fail here.
  editor->setInput(inputFor(tableOf({{"", ""}, {"", QString(16, 'i')}})));
  const double wide = editor->columnWidths().at(1);
  // Put back before the expectation, since the default font is shared with the other tests.
  QGuiApplication::setFont(saved);
  EXPECT_GT(wide, narrow + 40);
}

TEST_F(TableEditorTest, TotalsShowTheSumsOnlyWhenSomeColumnHoldsANumber) {
  auto editor = editorFor(tableOf({{"A", "B"}, {"x", "2"}, {"y", "1,5"}}, true));
  // The comma in "1,5" is read as a grouping mark and not as a decimal one, so the column gives 2
  // + 15 = 17. The first column holds no numbers and carries the word "Total".
  EXPECT_EQ(editor->totalsShown(), (QStringList{"Total", "17"}));
  // The totals row is not a cell, and stays last when a row is added.
  EXPECT_EQ(editor->shownRows(), 3);
  editor->rowButton()->click();
  // The new row needs a layout pass before its position can be compared with that of the totals.
  QApplication::processEvents();
  EXPECT_EQ(editor->shownRows(), 4);
  EXPECT_EQ(editor->totalsShown(), (QStringList{"Total", "17"}));
  QWidget* newRow = editor->cell(3, 0)->parentWidget();
  const QList<TabularLabel*> totals = editor->findChildren<TabularLabel*>();
  // One label for each of the two columns; both lie in the totals row, whose widget is the labels'
  // parent.
  ASSERT_EQ(totals.size(), 2);
  EXPECT_GE(totals[0]->parentWidget()->y(), newRow->geometry().bottom());

  // The totals flag is on here, but with no number in any column the row is left out entirely.
  auto words = editorFor(tableOf({{"A", "B"}, {"x", "y"}}, true));
  EXPECT_TRUE(words->totalsShown().isEmpty());
  auto off = editorFor(tableOf({{"A", "B"}, {"x", "2"}}, false));
  EXPECT_TRUE(off->totalsShown().isEmpty());
}

TEST_F(TableEditorTest, AWideTableScrollsSideways) {
  // Eight columns need at least 8 * 84 = 672, which is more than the editor's 420, whatever the
  // font.
  PageTable wide{QStringList(8, QString(40, 'w')), QStringList(8, QString())};
  auto editor = editorFor(tableOf(wide));
  QApplication::processEvents();
  EXPECT_GT(editor->scroller()->widget()->width(), editor->scroller()->viewport()->width());
  // The extra width must stay inside the scroller and not push the editor itself wider.
  EXPECT_LE(editor->scroller()->width(), editor->width());
}

// Each editor's first field with an unsaved edit, then the editor goes: the edit is reported
// while the editor is whole, and nothing is reported after it.
TEST_F(TableEditorTest, RemovedEditorsReportTheirPendingEditFirst) {
  PageBlock chart = testing::blockOf("ch", PageBlockKind::chart);
  chart.bars = {{"a", 1}};
  PageBlock question = testing::blockOf("q", PageBlockKind::question);
  question.question = QuestionType::choice;
  question.links = {"one"};
  PageBlock toggle = testing::blockOf("t", PageBlockKind::toggle, {testing::blockOf("inner")});
  // Each block is given enough content to have at least one text field, which the loop asserts
  // before using it.
  const std::vector<PageBlock> blocks{tableOf({{"", ""}, {"", ""}}), chart, question, toggle};
  for (const PageBlock& block : blocks) {
    SCOPED_TRACE(PageBlockKindX::name(block.kind).toStdString());
    reported.clear();
    // A plain pointer, because deleting the host, and the editor with it, is the very step under
    // test.
    auto* host = new QWidget;
    QWidget* editor = editorForBlock(container(), inputFor(block), host);
    ASSERT_TRUE(editor);
    host->show();
    QApplication::processEvents();
    const QList<BlockField*> fields = editor->findChildren<BlockField*>();
    ASSERT_FALSE(fields.isEmpty());
    // The loop takes the last field found under the editor. For the toggle, whose child block can
    // bring fields of its own, this may be a nested one.
    BlockField* last = fields.last();
    last->editor()->setPlainText("typed");
    // Makes sure the edit is still unsaved, so the report counted below can come only from the
    // deletion.
    ASSERT_TRUE(last->savePending());
    delete host;
    ASSERT_EQ(reported.size(), 1u);
    // A save left queued or on a timer would run here and show up as a second report.
    QApplication::processEvents();
    EXPECT_EQ(reported.size(), 1u);
  }
}

TEST_F(TableEditorTest, EditorForBlockMakesTheTableEditor) {
  QWidget parent;
  // The fixture's editorFor() constructs a TableEditor directly, so the choice by block kind is
  // checked here on its own.
  EXPECT_TRUE(qobject_cast<TableEditor*>(
      editorForBlock(container(), inputFor(tableOf({{"a"}})), &parent)));
}

// In the touch preset the cells' text is lifted (13 px to 14.2 px) while the columns keep their
// measure at 13 points, a size the lift leaves as it is: each column still holds its text, the
// bold header's included, with the cell's room around it.
TEST_F(TableEditorTest, LiftedCellsStillFitTheirColumns) {
  QWidget root;
  auto* column = new QVBoxLayout(&root);
  const QString header = QStringLiteral("Weekly groceries");
  const QString body = QStringLiteral("Apples, pears and plums");
  auto* editor = new TableEditor(container(), inputFor(tableOf({{header, "Qty"}, {body, "12"}})));
  column->addWidget(editor);
  root.resize(1000, 600);
  root.show();
  testing::drainEvents();
  // The lift is made while the root is 1000 wide and has to react to the resize to 600; the
  // assertion below confirms that it did before anything is measured.
  SmallTextLift lift(container(), &root);
  root.resize(600, 600);
  testing::drainEvents();
  ASSERT_TRUE(lift.lifted());
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      BlockField* cell = editor->cell(r, c);
      SCOPED_TRACE(cell->text().toStdString());
      const QFontMetricsF shown(cell->editor()->font());
      // Without this check the test could pass with text that was never lifted, since unlifted
      // text fits easily.
      EXPECT_GT(shown.height(), QFontMetricsF(blockFont(kTableCellFontSize)).height());
      // Measured in the font the cell really uses, so the bold header is checked with its own
      // wider letters.
      EXPECT_LE(shown.horizontalAdvance(cell->text()) + kTableCellTextRoom,
                editor->columnWidths().at(c));
    }
  }
}

}  // namespace
}  // namespace nolvex
