#pragma once
// The outline of a task's extra pages built from their parent links, and its navigation
// queries. Page 1 is the main page; the extra page at list position p is page p + 2.

#include <QList>
#include <optional>

#include "models/page/BlockPage.h"

namespace nolvex {

struct PageNode {
  int number = 2;
  BlockPage page;
  // 0 for a top-level page.
  int depth = 0;
  // Filled only by buildPageTree.
  QList<PageNode> children;
};

// The top-level nodes. Duplicate ids, missing parents, self-parents and cycles never fail:
// such pages, and everything below a broken link, sit at the top level.
QList<PageNode> buildPageTree(const QList<BlockPage>& pages);
// Every node in display order, each page before its children. Only buildPageTree fills
// `children`; the nodes of the other queries carry none, so a deep tree costs no nesting.
QList<PageNode> flattenPageTree(const QList<BlockPage>& pages);
// The page's number and those of every page below it, depth-first; empty when not found.
QList<int> pageSubtree(const QList<BlockPage>& pages, int number);
// The nodes from the top level down to the page's parent.
QList<PageNode> pageAncestors(const QList<BlockPage>& pages, int number);
// The sibling just before the page, which indenting puts it under.
std::optional<int> pageIndentTarget(const QList<BlockPage>& pages, int number);
// Where outdenting moves the page: 1 (the main page, meaning the top level) when its parent is
// at the top level, else its grandparent; none for a top-level page.
std::optional<int> pageOutdentTarget(const QList<BlockPage>& pages, int number);

}  // namespace nolvex
