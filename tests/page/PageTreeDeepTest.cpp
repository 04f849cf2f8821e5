/*
 * Stresses the page tree functions with long chains in which each page is the child of the one
 * before. The flat list, the nested tree and the queries for subtree, ancestors and move targets
 * must agree on depth and numbering. Pages are addressed by number, and the page at index i has
 * number i + 2.
 */
#include <gtest/gtest.h>

#include "models/page/BlockPage.h"
#include "models/page/PageTree.h"

namespace nolvex {
namespace {

// Page "p0" at the top, every later page nested under the one before it.
QList<BlockPage> deepPageChain(int length) {
  QList<BlockPage> pages;
  pages.reserve(length);
  for (int i = 0; i < length; ++i) {
    BlockPage page;
    page.id = QStringLiteral("p%1").arg(i);
    if (i > 0) page.parentId = QStringLiteral("p%1").arg(i - 1);
    pages.append(page);
  }
  return pages;
}

TEST(PageTreeDepth, LongChainIsWalkedWithoutRecursion) {
  constexpr int kLength = 50000;
  const QList<BlockPage> pages = deepPageChain(kLength);
  const QList<PageNode> flat = flattenPageTree(pages);
  ASSERT_EQ(flat.size(), kLength);
  EXPECT_EQ(flat.last().depth, kLength - 1);
  // The last index is 49999, so its number is 50001, which is kLength + 1.
  EXPECT_EQ(flat.last().number, kLength + 1);
  EXPECT_EQ(pageSubtree(pages, 2).size(), kLength);
  EXPECT_EQ(pageSubtree(pages, kLength + 1), QList<int>({kLength + 1}));
  EXPECT_EQ(pageAncestors(pages, kLength + 1).size(), kLength - 1);
  // Outdenting moves a page under its grandparent: the parent of 50001 is 50000, and the parent of
  // that is 49999. Indenting has no target because the page has no sibling before it.
  EXPECT_EQ(pageOutdentTarget(pages, kLength + 1), kLength - 1);
  EXPECT_EQ(pageIndentTarget(pages, kLength + 1), std::nullopt);
}

TEST(PageTreeDepth, ChainThroughABrokenLinkStaysAtTheTop) {
  QList<BlockPage> pages = deepPageChain(2000);
  // The page at index 1000 loses its parent, and it and the 999 pages below it all become roots.
  // With p0 that makes 1001, and the subtree of page 2 keeps the first 1000 pages.
  pages[1000].parentId = QStringLiteral("gone");
  const QList<PageNode> roots = buildPageTree(pages);
  ASSERT_EQ(roots.size(), 1001);
  EXPECT_EQ(roots[0].number, 2);
  EXPECT_EQ(roots[1].number, 1002);
  EXPECT_EQ(pageSubtree(pages, 2).size(), 1000);
}

TEST(PageTreeDepth, NestedTreeMatchesTheFlatOrder) {
  const QList<BlockPage> pages = deepPageChain(500);
  const QList<PageNode> roots = buildPageTree(pages);
  ASSERT_EQ(roots.size(), 1);
  const PageNode* node = &roots[0];
  int depth = 0;
  while (!node->children.isEmpty()) {
    ASSERT_EQ(node->children.size(), 1);
    node = &node->children[0];
    ++depth;
    EXPECT_EQ(node->depth, depth);
  }
  EXPECT_EQ(depth, 499);
}

}  // namespace
}  // namespace nolvex
