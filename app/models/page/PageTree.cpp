#include "models/page/PageTree.h"

#include <QHash>

namespace nolvex {

namespace {

constexpr int kFirstExtraPage = 2;

// The list position of each page's parent, or -1 when the page sits at the top level.
QList<int> parentPositions(const QList<BlockPage>& pages) {
  QHash<QString, int> firstPosition;
  for (int i = 0; i < pages.size(); ++i) {
    if (!firstPosition.contains(pages[i].id)) firstPosition.insert(pages[i].id, i);
  }
  const auto parentOf = [&](int i) {
    const auto& parentId = pages[i].parentId;
    if (!parentId) return -1;
    const int parent = firstPosition.value(*parentId, -1);
    return parent == i ? -2 : parent;
  };
  QList<int> parents(pages.size(), -1);
  for (int i = 0; i < pages.size(); ++i) {
    int current = i;
    bool reachesTop = false;
    for (qsizetype step = 0; step <= pages.size(); ++step) {
      const int parent = parentOf(current);
      if (!pages[current].parentId) {
        reachesTop = true;
        break;
      }
      if (parent < 0) break;
      current = parent;
    }
    if (reachesTop && pages[i].parentId) parents[i] = parentOf(i);
  }
  return parents;
}

PageNode buildNode(const QList<BlockPage>& pages, const QList<int>& parents, int position,
                   int depth) {
  PageNode node{position + kFirstExtraPage, pages[position], depth, {}};
  for (int i = 0; i < pages.size(); ++i) {
    if (parents[i] == position) node.children.append(buildNode(pages, parents, i, depth + 1));
  }
  return node;
}

void flatten(const QList<PageNode>& nodes, QList<PageNode>& into) {
  for (const PageNode& node : nodes) {
    into.append(node);
    flatten(node.children, into);
  }
}

// The path of nodes from the top level down to the page itself; empty when not found.
bool pathTo(const QList<PageNode>& nodes, int number, QList<PageNode>& path) {
  for (const PageNode& node : nodes) {
    path.append(node);
    if (node.number == number || pathTo(node.children, number, path)) return true;
    path.removeLast();
  }
  return false;
}

QList<PageNode> pathTo(const QList<BlockPage>& pages, int number) {
  QList<PageNode> path;
  pathTo(buildPageTree(pages), number, path);
  return path;
}

}  // namespace

QList<PageNode> buildPageTree(const QList<BlockPage>& pages) {
  const QList<int> parents = parentPositions(pages);
  QList<PageNode> roots;
  for (int i = 0; i < pages.size(); ++i) {
    if (parents[i] < 0) roots.append(buildNode(pages, parents, i, 0));
  }
  return roots;
}

QList<PageNode> flattenPageTree(const QList<BlockPage>& pages) {
  QList<PageNode> all;
  flatten(buildPageTree(pages), all);
  return all;
}

QList<int> pageSubtree(const QList<BlockPage>& pages, int number) {
  const QList<PageNode> path = pathTo(pages, number);
  if (path.isEmpty()) return {};
  QList<PageNode> below;
  flatten({path.last()}, below);
  QList<int> numbers;
  for (const PageNode& node : below) numbers.append(node.number);
  return numbers;
}

QList<PageNode> pageAncestors(const QList<BlockPage>& pages, int number) {
  QList<PageNode> path = pathTo(pages, number);
  if (!path.isEmpty()) path.removeLast();
  return path;
}

std::optional<int> pageIndentTarget(const QList<BlockPage>& pages, int number) {
  const QList<PageNode> path = pathTo(pages, number);
  if (path.isEmpty()) return std::nullopt;
  const QList<PageNode> siblings =
      path.size() > 1 ? path[path.size() - 2].children : buildPageTree(pages);
  for (qsizetype i = 1; i < siblings.size(); ++i) {
    if (siblings[i].number == number) return siblings[i - 1].number;
  }
  return std::nullopt;
}

std::optional<int> pageOutdentTarget(const QList<BlockPage>& pages, int number) {
  const QList<PageNode> ancestors = pageAncestors(pages, number);
  if (ancestors.isEmpty()) return std::nullopt;
  if (ancestors.size() == 1) return 1;
  return ancestors[ancestors.size() - 2].number;
}

}  // namespace nolvex
