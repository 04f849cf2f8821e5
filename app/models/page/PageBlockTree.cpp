/*
 * Lists and rebuilds a tree of nested blocks by recursion. The block it is called on stays
 * unchanged: replacing and removing return a new tree.
 */
#include "models/page/PageBlock.h"

namespace nolvex {

namespace {

// A parent comes before its children, so the first entry is the starting block itself.
void collectDescendants(const PageBlock& block, QList<PageBlock>& into) {
  into.append(block);
  for (const PageBlock& child : block.children) collectDescendants(child, into);
}

}  // namespace

QList<PageBlock> PageBlock::descendants() const {
  QList<PageBlock> all;
  collectDescendants(*this, all);
  return all;
}

PageBlock PageBlock::replaceDescendant(const QString& blockId,
                                       const std::function<PageBlock(const PageBlock&)>& fn) const {
  // The whole block, children included, goes to fn, and its result is not searched again.
  if (id == blockId) return fn(*this);
  if (children.isEmpty()) return *this;
  QList<PageBlock> replaced;
  replaced.reserve(children.size());
  for (const PageBlock& child : children) replaced.append(child.replaceDescendant(blockId, fn));
  return copyWith({.children = replaced});
}

// Only blocks below this one can be removed, each with its entire subtree; a match on this block's
// own id has no effect.
PageBlock PageBlock::removeDescendant(const QString& blockId) const {
  QList<PageBlock> kept;
  for (const PageBlock& child : children) {
    if (child.id != blockId) kept.append(child.removeDescendant(blockId));
  }
  return copyWith({.children = kept});
}

}  // namespace nolvex
