/*
 * Checks the toolbar handle made for one block of a page: which actions and data it offers for the
 * block's kind and place, and what those actions do to the tree. Trees come from recordedTree,
 * which logs stores and redraws into a TreeCalls declared before the tree so that it outlives it.
 * Actions run through a handle, and the result is read back from the tree, as block fields or as
 * an outline with a group's children in square brackets.
 */
#include <gtest/gtest.h>

#include "models/page/BlockTree.h"
#include "page_blocks/BlockTreeFixture.h"
#include "state/pageblocks/PageBlockHandle.h"

namespace nolvex {
namespace {

using testing::blockOf;
using testing::frameOf;
using testing::recordedTree;
using testing::TreeCalls;

// Looks the id up anew on every call, so the flags and actions fit the tree as it stands now and
// not as it was before an earlier action.
std::optional<PageBlockToolbarController> handleFor(BlockTree& tree, const QString& id) {
  return pageBlockHandle(tree, BlockTree::locate(tree.blocks(), id), OwnerToken::make());
}

TEST(PageBlockHandle, PlaceAndMoveFlags) {
  TreeCalls calls;
  auto tree =
      recordedTree({blockOf("a"), frameOf("f", {blockOf("only")}), blockOf("below"),
                    blockOf("g", PageBlockKind::toggle, {blockOf("in")}), blockOf("afterToggle")},
                   calls);
  const auto first = handleFor(*tree, "a");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->canMoveUp);
  EXPECT_TRUE(first->canMoveDown);
  EXPECT_FALSE(first->grow);
  EXPECT_FALSE(first->toggleGrow);
  const auto only = handleFor(*tree, "only");
  // Place is judged among siblings: the lone child of a frame can move neither way, although the
  // page has blocks above and below the frame.
  EXPECT_FALSE(only->canMoveUp);
  EXPECT_FALSE(only->canMoveDown);
  EXPECT_EQ(only->grow, false);
  EXPECT_TRUE(only->toggleGrow);
  EXPECT_TRUE(handleFor(*tree, "in")->toggleGrow);
  EXPECT_TRUE(handleFor(*tree, "below")->moveIntoGroupAbove);
  // The block above this one is a toggle, which is no target for moving into, while the frame
  // above "below" is.
  EXPECT_FALSE(handleFor(*tree, "afterToggle")->moveIntoGroupAbove);
  EXPECT_FALSE(pageBlockHandle(*tree, std::nullopt, OwnerToken::make()));
  // Kind-only fields are left out for other kinds.
  EXPECT_FALSE(first->frame);
  EXPECT_FALSE(first->tables);
  EXPECT_FALSE(first->columns);
  EXPECT_FALSE(first->space);
  EXPECT_TRUE(handleFor(*tree, "f")->frame);
}

TEST(PageBlockHandle, ChartSourcesAndSortColumns) {
  TreeCalls calls;
  PageBlock chart = blockOf("c", PageBlockKind::chart);
  auto lonely = recordedTree({chart}, calls);
  const auto noTables = handleFor(*lonely, "c");
  ASSERT_TRUE(noTables->tables);
  EXPECT_TRUE(noTables->tables->empty());

  PageBlock blank = blockOf("t1", PageBlockKind::table);
  blank.title = "   ";
  PageBlock named = blockOf("t2", PageBlockKind::table);
  named.title = " Budget ";
  named.cells = {{"Name", "", "Due"}, {"x"}};
  auto page = recordedTree({blank, frameOf("f", {named}), chart}, calls);
  const auto sources = handleFor(*page, "c");
  EXPECT_EQ(*sources->tables,
            (std::vector<PageTableRef>{{"t1", "Untitled table"}, {"t2", "Budget"}}));
  // Names come from the first row; the empty second cell is named by its position, counted from 1.
  EXPECT_EQ(handleFor(*page, "t2")->columns, QStringList({"Name", "Column 2", "Due"}));
  EXPECT_FALSE(handleFor(*page, "t1")->columns);
  EXPECT_TRUE(handleFor(*page, "t1")->sortRows);
}

TEST(PageBlockHandle, PropertyActionsReplaceTheBlockWhereverItSits) {
  PageBlock table = blockOf("t", PageBlockKind::table);
  table.cells = {{"Item", "Count"}, {"a", "10"}, {"b", "9"}, {"c", ""}};
  TreeCalls calls;
  auto tree = recordedTree({frameOf("f", {table, blockOf("s", PageBlockKind::spacer)})}, calls);
  (*handleFor(*tree, "t")->sortRows)(1, true);
  const PageBlock sorted = *BlockTree::find(tree->blocks(), "t");
  ASSERT_EQ(sorted.cells.size(), 4);
  // Rows sort by number: 9 comes before 10, where text order would put "10" first. The header row
  // stays at index 0 and the empty count goes last.
  EXPECT_EQ(sorted.cells.at(1).at(1), "9");
  EXPECT_EQ(sorted.cells.at(2).at(1), "10");
  EXPECT_EQ(sorted.cells.at(3).at(1), "");
  (*handleFor(*tree, "t")->toggleTotals)();
  handleFor(*tree, "s")->toggleHidden();
  (*handleFor(*tree, "s")->setSpace)(120);
  (*handleFor(*tree, "s")->toggleGrow)();
  EXPECT_TRUE(BlockTree::find(tree->blocks(), "t")->totals);
  const PageBlock spacer = *BlockTree::find(tree->blocks(), "s");
  EXPECT_TRUE(spacer.hidden);
  EXPECT_EQ(spacer.space, 120);
  EXPECT_TRUE(spacer.grow);
  // One store and one redraw for each of the five actions: sort, totals, hidden, space and grow.
  EXPECT_EQ(calls.stored.size(), 5u);
  EXPECT_EQ(calls.redraws, 5);
}

TEST(PageBlockHandle, TreeActions) {
  TreeCalls calls;
  auto tree = recordedTree({frameOf("f"), blockOf("a"), blockOf("b")}, calls);
  tree->select(QString("b"));
  handleFor(*tree, "b")->moveUp();
  EXPECT_EQ(testing::outline(tree->blocks()), "f[] b a");
  (*handleFor(*tree, "b")->moveIntoGroupAbove)();
  EXPECT_EQ(testing::outline(tree->blocks()), "f[b] a");
  // The moved block was selected, and the selection passes to the frame that took it in.
  EXPECT_EQ(tree->selectedId(), QString("f"));
  handleFor(*tree, "a")->wrapInGroup();
  EXPECT_EQ(testing::outline(tree->blocks()), "f[b] n1[a]");
  handleFor(*tree, "a")->duplicateBlock();
  EXPECT_EQ(testing::outline(tree->blocks()), "f[b] n1[a n2]");
  tree->select(QString("a"));
  handleFor(*tree, "a")->deleteBlock();
  EXPECT_EQ(tree->selectedId(), std::nullopt);
  EXPECT_EQ(testing::outline(tree->blocks()), "f[b] n1[n2]");
  tree->select(QString("b"));
  handleFor(*tree, "b")->deselect();
  EXPECT_EQ(tree->selectedId(), std::nullopt);
}

}  // namespace
}  // namespace nolvex
