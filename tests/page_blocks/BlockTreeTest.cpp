/*
 * Checks the tree that holds a page's blocks: moving, copying, deleting, selecting and taking over
 * pages from outside. Each test builds a tree whose hooks record what it asks for, runs operations
 * by block id, and compares the outline of the result with what was stored. The outline shows
 * order and nesting in one string, while the record shows whether a store, a part removal or a
 * redraw took place and in which order. Tests about links, adoption and copying look at the blocks
 * and their list storage directly.
 */
#include <gtest/gtest.h>

#include "models/page/BlockTree.h"
#include "models/page/PageBlockFactory.h"
#include "page_blocks/BlockTreeFixture.h"

namespace nolvex {
namespace {

using testing::blockOf;
using testing::frameOf;
using testing::outline;
using testing::recordedTree;
using testing::TreeCalls;

// a, frame f {b, c, toggle g {d}}, e
QList<PageBlock> nestedPage() {
  // Each call builds new lists, so two pages from here are equal in content but are not the same
  // list object. The adoption test relies on that.
  return {blockOf("a"),
          frameOf("f", {blockOf("b"), blockOf("c"),
                        blockOf("g", PageBlockKind::toggle, {blockOf("d")})}),
          blockOf("e")};
}

// One operation on a fresh nested page, with the outline and the selection it should leave behind.
// A selection of nullopt means that nothing is selected.
struct TreeCase {
  const char* name;
  std::function<void(BlockTree&)> operation;
  QString expected;
  std::optional<QString> selected;
  // Whether the operation stores (early returns store nothing).
  bool stores = true;
};

TEST(BlockTree, OperationsOnANestedPage) {
  // insertAfter finds its block at the top level only; a nested or unknown id appends to the page.
  // reparent takes the block, the new group (nullopt for the top level) and the sibling to follow
  // (nullopt for the first slot). So "c" to the top level after "e" gives "a f[b g[d]] e c". The
  // sibling is looked up in the target list alone: "b" lies inside f, so a top-level drop after it
  // goes first. A refused drop stores nothing, whereas remove, move and wrapInGroup store even for
  // an unknown id.
  const TreeCase cases[] = {
      {"insert after a top-level block", [](BlockTree& t) { t.insertAfter("a", blockOf("x")); },
       "a x f[b c g[d]] e", std::nullopt},
      {"insert after a nested block appends to the page",
       [](BlockTree& t) { t.insertAfter("b", blockOf("x")); }, "a f[b c g[d]] e x", std::nullopt},
      {"insert after an unknown id appends",
       [](BlockTree& t) { t.insertAfter("zz", blockOf("x")); }, "a f[b c g[d]] e x", std::nullopt},
      {"add", [](BlockTree& t) { t.add(blockOf("x")); }, "a f[b c g[d]] e x", std::nullopt},
      {"add many keeps their order",
       [](BlockTree& t) {
         t.addMany({blockOf("x"), blockOf("y")});
       },
       "a f[b c g[d]] e x y", std::nullopt},
      {"duplicate a nested block lands after it in its group",
       [](BlockTree& t) { t.duplicate("b"); }, "a f[b n1 c g[d]] e", std::nullopt},
      {"duplicate an unknown id", [](BlockTree& t) { t.duplicate("zz"); }, "a f[b c g[d]] e",
       std::nullopt, false},
      {"delete a group removes what is inside", [](BlockTree& t) { t.remove("f"); }, "a e",
       std::nullopt},
      {"delete deep inside", [](BlockTree& t) { t.remove("d"); }, "a f[b c g[]] e", std::nullopt},
      {"delete an unknown id still stores", [](BlockTree& t) { t.remove("zz"); }, "a f[b c g[d]] e",
       std::nullopt},
      {"move up the first block", [](BlockTree& t) { t.move("a", -1); }, "a f[b c g[d]] e",
       std::nullopt},
      {"move down the last block", [](BlockTree& t) { t.move("e", 1); }, "a f[b c g[d]] e",
       std::nullopt},
      {"move down the last child", [](BlockTree& t) { t.move("g", 1); }, "a f[b c g[d]] e",
       std::nullopt},
      {"move a child up", [](BlockTree& t) { t.move("c", -1); }, "a f[c b g[d]] e", std::nullopt},
      {"move unknown still stores", [](BlockTree& t) { t.move("zz", 1); }, "a f[b c g[d]] e",
       std::nullopt},
      {"wrap a nested block in place and select the group",
       [](BlockTree& t) { t.wrapInGroup("c"); }, "a f[b n1[c] g[d]] e", "n1"},
      {"wrap an unknown id", [](BlockTree& t) { t.wrapInGroup("zz"); }, "a f[b c g[d]] e",
       std::nullopt},
      {"into the group above appends and selects it",
       [](BlockTree& t) { t.moveIntoGroupAbove("e"); }, "a f[b c g[d] e]", "f"},
      {"into the group above a toggle changes nothing",
       [](BlockTree& t) { t.moveIntoGroupAbove("d"); }, "a f[b c g[d]] e", std::nullopt},
      {"into the group above below a plain block", [](BlockTree& t) { t.moveIntoGroupAbove("c"); },
       "a f[b c g[d]] e", std::nullopt},
      {"into the group above for the first block", [](BlockTree& t) { t.moveIntoGroupAbove("a"); },
       "a f[b c g[d]] e", std::nullopt},
      {"drop into itself", [](BlockTree& t) { t.reparent("f", QString("f"), std::nullopt); },
       "a f[b c g[d]] e", std::nullopt, false},
      {"drop right after itself", [](BlockTree& t) { t.reparent("a", std::nullopt, QString("a")); },
       "a f[b c g[d]] e", std::nullopt, false},
      {"drop a group into a group nested in it",
       [](BlockTree& t) { t.reparent("f", QString("g"), std::nullopt); }, "a f[b c g[d]] e",
       std::nullopt, false},
      {"drop a block that no longer exists",
       [](BlockTree& t) { t.reparent("zz", std::nullopt, QString("a")); }, "a f[b c g[d]] e",
       std::nullopt, false},
      {"drop into a group that left the tree keeps the block",
       [](BlockTree& t) { t.reparent("a", QString("gone"), std::nullopt); }, "a f[b c g[d]] e",
       std::nullopt, false},
      {"drop on a frame's first slot makes the first child",
       [](BlockTree& t) { t.reparent("e", QString("f"), std::nullopt); }, "a f[e b c g[d]]", "e"},
      {"drop into a frame after a child",
       [](BlockTree& t) { t.reparent("a", QString("f"), QString("b")); }, "f[b a c g[d]] e", "a"},
      {"drop out of a group onto the top level",
       [](BlockTree& t) { t.reparent("c", std::nullopt, QString("e")); }, "a f[b g[d]] e c", "c"},
      {"drop at the top level after an unknown id goes first",
       [](BlockTree& t) { t.reparent("e", std::nullopt, QString("b")); }, "e a f[b c g[d]]", "e"},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TreeCalls calls;
    auto tree = recordedTree(nestedPage(), calls);
    c.operation(*tree);
    EXPECT_EQ(outline(tree->blocks()), c.expected);
    // Wrapping, moving into the group above and a successful drop set the selection; the other
    // cases leave it empty.
    EXPECT_EQ(tree->selectedId(), c.selected);
    EXPECT_EQ(calls.stored.size(), c.stores ? 1u : 0u);
    if (c.stores) {
      // The stored list must match the tree itself, or a page would come back different from what
      // was shown.
      EXPECT_EQ(outline(calls.stored.back()), c.expected);
    }
  }
}

TEST(BlockTree, DuplicateFollowsLinksInsideTheCopyAndKeepsOthers) {
  // Three kinds of link are tried: the chart points to a table in the same frame, the second chart
  // to a table outside it, and the synced block to an id that is not in this tree.
  PageBlock table = blockOf("t", PageBlockKind::table);
  PageBlock chart = blockOf("c", PageBlockKind::chart);
  chart.sourceId = "t";
  PageBlock outside = blockOf("c2", PageBlockKind::chart);
  outside.sourceId = "t0";
  PageBlock synced = blockOf("s", PageBlockKind::synced);
  synced.sourceId = "elsewhere";
  TreeCalls calls;
  auto tree = recordedTree(
      {blockOf("t0", PageBlockKind::table), frameOf("f", {table, chart, outside}), synced}, calls);
  tree->select(QString("t0"));
  tree->duplicate("f");
  tree->duplicate("s");
  const QList<PageBlock>& blocks = tree->blocks();
  // The group is numbered before its children, so copying f uses n1 for the frame and n2 to n4
  // inside it. Copying s then takes n5.
  ASSERT_EQ(outline(blocks), "t0 f[t c c2] n1[n2 n3 n4] s n5");
  const PageBlock& copy = blocks.at(2);
  // The copied chart n3 points to the copied table n2, no longer to t; a link to the old table
  // would tie the two groups together.
  EXPECT_EQ(copy.children.at(1).sourceId, copy.children.at(0).id);
  // The table t0 was not part of the copy, so the link to it is kept as it was.
  EXPECT_EQ(copy.children.at(2).sourceId, "t0");
  EXPECT_EQ(blocks.at(4).sourceId, "elsewhere");
  // Duplicating leaves the selection where it was and does not jump to the copy.
  EXPECT_EQ(tree->selectedId(), QString("t0"));
}

TEST(BlockTree, DeletingAPagePartStoresThenReportsIt) {
  TreeCalls calls;
  auto tree =
      recordedTree({blockOf("a"), frameOf("f", {blockOf("n", PageBlockKind::pageNotes)})}, calls);
  tree->remove("a");
  EXPECT_TRUE(calls.partsRemoved.empty());
  tree->remove("n");
  ASSERT_EQ(calls.partsRemoved, std::vector<PageBlockKind>{PageBlockKind::pageNotes});
  // The store comes first, so the page without the part is already handed over when the removal is
  // reported. Any redraw has to come before these two.
  EXPECT_EQ(calls.order.mid(calls.order.size() - 2), QStringList({"store", "part"}));
  // The frame is empty by now and is no page part itself, so the count stays at one.
  tree->remove("f");
  EXPECT_EQ(calls.partsRemoved.size(), 1u);
}

TEST(BlockTree, ReplaceStoresWithoutRedrawAndKeepsLinkedBars) {
  PageBlock chart = blockOf("c", PageBlockKind::chart);
  chart.sourceId = "t";
  // The chart is linked to the table but also holds bars of its own, which must survive edits made
  // while the link is in place.
  chart.bars = {{"own", 1}};
  TreeCalls calls;
  auto tree = recordedTree({blockOf("t", PageBlockKind::table), chart, blockOf("x")}, calls);
  PageBlock shown = chart;
  shown.bars = {{"from table", 9}};
  shown.title = "Sales";
  // The replacement brings a new title and bars filled from the table. The title is taken over,
  // but for a linked chart the tree keeps the stored bars, so "own" stays.
  tree->replace(shown);
  EXPECT_EQ(calls.redraws, 0);
  ASSERT_EQ(calls.stored.size(), 1u);
  EXPECT_EQ(tree->blocks().at(1).title, "Sales");
  EXPECT_EQ(tree->blocks().at(1).bars.first().label, "own");
  // An unknown id changes no block but still stores, which makes the second store.
  tree->replace(blockOf("unknown"));
  EXPECT_EQ(calls.stored.size(), 2u);
  EXPECT_EQ(outline(tree->blocks()), "t c x");
}

TEST(BlockTree, SelectRedrawsOnlyOnChange) {
  TreeCalls calls;
  auto tree = recordedTree(nestedPage(), calls);
  tree->select(QString("b"));
  tree->select(QString("b"));
  // The second select names the same block, so it causes no redraw. Selecting is not a change to
  // the page and stores nothing.
  EXPECT_EQ(calls.redraws, 1);
  EXPECT_TRUE(calls.stored.empty());
  ASSERT_TRUE(tree->locateSelected());
  EXPECT_EQ(tree->locateSelected()->parentId, QString("f"));
  tree->remove("b");
  // Removing the selected block leaves its id in place. Code that needs the block has to go
  // through locateSelected, which then finds nothing.
  EXPECT_EQ(tree->selectedId(), QString("b"));
  EXPECT_FALSE(tree->locateSelected());
}

TEST(BlockTree, AdoptionComparesIdentityThenJson) {
  TreeCalls calls;
  const QList<PageBlock> input = nestedPage();
  auto tree = recordedTree(input, calls);
  tree->select(QString("c"));
  tree->move("c", -1);
  // The same list object again changes nothing, though it differs from the working copy.
  EXPECT_FALSE(tree->adopt(input));
  EXPECT_EQ(outline(tree->blocks()), "a f[c b g[d]] e");
  // Our own store coming back: equal JSON keeps the working copy.
  const QList<PageBlock> echoed = calls.stored.back();
  QList<PageBlock> copy;
  // Appending block by block gives the copy its own storage. That way it cannot pass as the same
  // object, and the comparison by JSON has to decide.
  for (const PageBlock& block : echoed) copy.append(block);
  EXPECT_FALSE(tree->adopt(copy));
  // An undone page replaces it and keeps the selection.
  EXPECT_TRUE(tree->adopt(nestedPage()));
  EXPECT_EQ(outline(tree->blocks()), "a f[b c g[d]] e");
  // The selection is held as an id, so it carries over to the new page.
  EXPECT_EQ(tree->selectedId(), QString("c"));
}

TEST(BlockTree, ChangesCopyOnlyThePathToTheChangedBlock) {
  TreeCalls calls;
  auto tree = recordedTree(
      {frameOf("f1", {blockOf("a"), blockOf("b")}), frameOf("f2", {blockOf("c"), blockOf("d")})},
      calls);
  // This copy shares its storage with the tree. A change then has to make new storage for what it
  // touches, and the pointers show which lists that was.
  const QList<PageBlock> before = tree->blocks();
  tree->move("d", -1);
  const QList<PageBlock>& after = tree->blocks();
  // The first frame lies off the path to "d", so its children are still the same storage; those of
  // the second frame had to be copied to swap c and d.
  EXPECT_EQ(after.at(0).children.constData(), before.at(0).children.constData());
  EXPECT_NE(after.at(1).children.constData(), before.at(1).children.constData());
  tree->changeBlock("a", [](const PageBlock& b) { return b.copyWith({.hidden = true}); });
  EXPECT_TRUE(tree->blocks().at(0).children.at(0).hidden);
  EXPECT_EQ(tree->blocks().at(1).children.constData(), after.at(1).children.constData());
}

TEST(BlockTree, PlacedPartsAndMoveIntoGroupAboveChecks) {
  TreeCalls calls;
  auto tree = recordedTree({blockOf("t", PageBlockKind::pageTitle),
                            frameOf("f", {blockOf("n", PageBlockKind::pageNotes)}), blockOf("x"),
                            blockOf("g", PageBlockKind::toggle), blockOf("y")},
                           calls);
  // The notes lie inside a frame and are found all the same; frames, toggles and plain text do not
  // count as parts.
  EXPECT_EQ(tree->placedParts(),
            QSet<PageBlockKind>({PageBlockKind::pageTitle, PageBlockKind::pageNotes}));
  // Only a frame directly above counts: x follows f, whereas y follows a toggle, t has nothing
  // above it and zz does not exist.
  EXPECT_TRUE(tree->canMoveIntoGroupAbove("x"));
  EXPECT_FALSE(tree->canMoveIntoGroupAbove("y"));
  EXPECT_FALSE(tree->canMoveIntoGroupAbove("t"));
  EXPECT_FALSE(tree->canMoveIntoGroupAbove("zz"));
}

TEST(BlockTree, UnwritableTreeNeverStores) {
  TreeCalls calls;
  auto tree = recordedTree({}, calls);
  // Set before the first change, so the add below has no chance to reach the store hook.
  tree->setWritable(false);
  tree->add(blockOf("x"));
  EXPECT_TRUE(calls.stored.empty());
}

}  // namespace
}  // namespace nolvex
