/*
 * Turns the flat page list and its parent ids into an outline and answers questions about it.
 * parentPositionsOf() settles each page's parent, and indexPageTree() derives children, depths and
 * display order from that. The work is done on list positions; page numbers are converted at the
 * edges, by positionOfPage() on the way in and by adding kFirstExtraPage on the way out. Nothing
 * is cached, so each query rebuilds what it needs.
 */
#include "models/page/PageTree.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace nolvex {

namespace {

constexpr int kFirstExtraPage = 2;

// The tree as list positions: every walk below is iterative and linear, because imported or
// synced tasks may nest their pages to any depth.
struct PageTreeIndex {
  // The list position of each page's parent, or -1 when the page sits at the top level.
  QList<int> parents;
  QList<QList<int>> children;
  QList<int> roots;
  QList<int> depths;
  // Positions in display order, each page before its children.
  QList<int> order;
};

// A page reaches the top level when its chain of parents ends at a page without a parent;
// a missing parent, a self-parent or a cycle breaks the chain.
QList<int> parentPositionsOf(const QList<BlockPage>& pages) {
  // With duplicate ids the first page in the list owns the id, so children attach to that one.
  QHash<QString, int> firstPosition;
  for (int i = 0; i < pages.size(); ++i) {
    if (!firstPosition.contains(pages[i].id)) firstPosition.insert(pages[i].id, i);
  }
  // Missing and self parents both come back negative. So does a page with no parent, which is why
  // the walk below tests parentId itself before calling this.
  const auto parentOf = [&](int i) {
    const auto& parentId = pages[i].parentId;
    if (!parentId) return -1;
    const int parent = firstPosition.value(*parentId, -1);
    return parent == i ? -2 : parent;
  };
  enum class Reach : char { unknown, visiting, top, broken };
  QList<Reach> reach(pages.size(), Reach::unknown);
  QList<int> chain;
  // Follows parents upward from a page not yet judged and gives the whole chain one verdict. The
  // walk stops at a page already judged, so each page joins a chain once and the work stays
  // linear.
  for (int start = 0; start < pages.size(); ++start) {
    if (reach[start] != Reach::unknown) continue;
    chain.clear();
    int current = start;
    Reach result = Reach::broken;
    while (true) {
      if (reach[current] == Reach::top || reach[current] == Reach::broken) {
        result = reach[current];
        break;
      }
      // Meeting a page of the current chain again means a cycle. The result is still broken, and
      // pages that merely lead into the cycle get the same verdict.
      if (reach[current] == Reach::visiting) break;
      reach[current] = Reach::visiting;
      chain.append(current);
      if (!pages[current].parentId) {
        result = Reach::top;
        break;
      }
      const int parent = parentOf(current);
      if (parent < 0) break;
      current = parent;
    }
    for (int position : chain) reach[position] = result;
  }
  QList<int> parents(pages.size(), -1);
  for (int i = 0; i < pages.size(); ++i) {
    // If A names a missing parent and B names A, both are broken and keep -1, so B becomes
    // top-level too instead of staying under A.
    if (reach[i] == Reach::top && pages[i].parentId) parents[i] = parentOf(i);
  }
  return parents;
}

PageTreeIndex indexPageTree(const QList<BlockPage>& pages) {
  PageTreeIndex index;
  index.parents = parentPositionsOf(pages);
  index.children.resize(pages.size());
  index.depths.resize(pages.size());
  for (int i = 0; i < pages.size(); ++i) {
    if (index.parents[i] < 0) {
      index.roots.append(i);
    } else {
      index.children[index.parents[i]].append(i);
    }
  }
  index.order.reserve(pages.size());
  // Each entry holds a page and the index of its next child to visit, in place of recursion.
  QList<std::pair<int, qsizetype>> stack;
  for (int root : index.roots) {
    index.depths[root] = 0;
    index.order.append(root);
    stack.append({root, 0});
    while (!stack.isEmpty()) {
      // These references point into the stack, so they must not be used after the append below,
      // which may move its storage.
      auto& [position, next] = stack.last();
      if (next >= index.children[position].size()) {
        stack.removeLast();
        continue;
      }
      const int child = index.children[position][next++];
      index.depths[child] = index.depths[position] + 1;
      index.order.append(child);
      stack.append({child, 0});
    }
  }
  return index;
}

PageNode flatNodeAt(const QList<BlockPage>& pages, const PageTreeIndex& index, int position) {
  return PageNode{position + kFirstExtraPage, pages[position], index.depths[position], {}};
}

// Gives -1 for page 1 as well, so the queries treat the main page as not found.
int positionOfPage(const QList<BlockPage>& pages, int number) {
  const int position = number - kFirstExtraPage;
  return position >= 0 && position < pages.size() ? position : -1;
}

}  // namespace

QList<PageNode> buildPageTree(const QList<BlockPage>& pages) {
  const PageTreeIndex index = indexPageTree(pages);
  // Children before parents: each node is complete when its parent takes it in.
  QList<PageNode> built(pages.size());
  // Each child has exactly one parent, so it is moved out of built only once.
  for (qsizetype k = index.order.size() - 1; k >= 0; --k) {
    const int position = index.order[k];
    PageNode node = flatNodeAt(pages, index, position);
    node.children.reserve(index.children[position].size());
    for (int child : index.children[position]) node.children.append(std::move(built[child]));
    built[position] = std::move(node);
  }
  QList<PageNode> roots;
  roots.reserve(index.roots.size());
  for (int root : index.roots) roots.append(std::move(built[root]));
  return roots;
}

QList<PageNode> flattenPageTree(const QList<BlockPage>& pages) {
  const PageTreeIndex index = indexPageTree(pages);
  QList<PageNode> all;
  all.reserve(index.order.size());
  for (int position : index.order) all.append(flatNodeAt(pages, index, position));
  return all;
}

QList<int> pageSubtree(const QList<BlockPage>& pages, int number) {
  const int position = positionOfPage(pages, number);
  if (position < 0) return {};
  const PageTreeIndex index = indexPageTree(pages);
  // A subtree is a contiguous run of the display order: the page and everything deeper after it.
  const qsizetype start = index.order.indexOf(position);
  QList<int> numbers{number};
  for (qsizetype k = start + 1; k < index.order.size(); ++k) {
    // With depths 0, 1, 2, 1 in display order, the subtree of the second page takes the third and
    // stops at the fourth, whose depth equals its own.
    if (index.depths[index.order[k]] <= index.depths[position]) break;
    numbers.append(index.order[k] + kFirstExtraPage);
  }
  return numbers;
}

QList<PageNode> pageAncestors(const QList<BlockPage>& pages, int number) {
  const int position = positionOfPage(pages, number);
  if (position < 0) return {};
  const PageTreeIndex index = indexPageTree(pages);
  QList<PageNode> path;
  // Ends because parentPositionsOf() leaves no cycles. The path is collected from the parent
  // upward, hence the reversal.
  for (int above = index.parents[position]; above >= 0; above = index.parents[above]) {
    path.append(flatNodeAt(pages, index, above));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::optional<int> pageIndentTarget(const QList<BlockPage>& pages, int number) {
  const int position = positionOfPage(pages, number);
  if (position < 0) return std::nullopt;
  const PageTreeIndex index = indexPageTree(pages);
  const int parent = index.parents[position];
  const QList<int>& siblings = parent >= 0 ? index.children[parent] : index.roots;
  const qsizetype at = siblings.indexOf(position);
  if (at <= 0) return std::nullopt;
  return siblings[at - 1] + kFirstExtraPage;
}

std::optional<int> pageOutdentTarget(const QList<BlockPage>& pages, int number) {
  const int position = positionOfPage(pages, number);
  if (position < 0) return std::nullopt;
  // Depths and order are not needed, so only the parents are computed. With page 4 under 3 under
  // 2, page 4 goes to 2, page 3 to 1 and page 2 nowhere.
  const QList<int> parents = parentPositionsOf(pages);
  const int parent = parents[position];
  if (parent < 0) return std::nullopt;
  const int grandparent = parents[parent];
  return grandparent < 0 ? 1 : grandparent + kFirstExtraPage;
}

}  // namespace nolvex
