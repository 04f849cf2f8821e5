/*
 * Edits a page's tree of blocks and keeps track of the selected one. An edit builds a new list,
 * mostly through the static helpers, and hands it to apply, which swaps it in and drops the cached
 * JSON; redraw and then commit follow, so the hooks run once the new tree is in place. Lists share
 * their data until changed, and adopt and withSiblingsOf use that to see cheaply that nothing
 * changed.
 */
#include "models/page/BlockTree.h"

#include <algorithm>

#include "models/page/PageBlockFactory.h"
#include "models/page/PageCharts.h"

namespace nolvex {
namespace {

// Copies of a QList share one buffer until one is changed, so the same address and size mean the
// same contents. Equal lists built separately give false, so false does not prove a difference.
bool sameListObject(const QList<PageBlock>& a, const QList<PageBlock>& b) {
  return a.size() == b.size() && a.constData() == b.constData();
}

// The list without the block of that id, at any depth; the removed block is reported.
QList<PageBlock> withoutBlock(const QList<PageBlock>& blocks, const QString& id,
                              std::optional<PageBlock>& removed) {
  return BlockTree::withSiblingsOf(blocks, id, [&](const QList<PageBlock>& siblings) {
    QList<PageBlock> shorter = siblings;
    for (qsizetype i = 0; i < shorter.size(); ++i) {
      if (shorter.at(i).id == id) {
        removed = shorter.takeAt(i);
        break;
      }
    }
    return shorter;
  });
}

// Where a block lands after afterId in list: right after it, or first when it is not there.
qsizetype dropIndex(const QList<PageBlock>& list, const std::optional<QString>& afterId) {
  if (!afterId) return 0;
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list.at(i).id == *afterId) return i + 1;
  }
  return 0;
}

}  // namespace

BlockTree::BlockTree(QList<PageBlock> blocks, BlockIdGenerator newBlockId, BlockTreeHooks hooks)
    : blocks_(blocks),
      lastInput_(std::move(blocks)),
      newBlockId_(std::move(newBlockId)),
      hooks_(std::move(hooks)) {}

// Takes over a list from outside only when its content differs. lastInput_ holds on to the
// previous list, so that buffer stays alive and its address cannot turn up again for another list.
// A new list that encodes to the same JSON as the tree is remembered but leaves blocks_ alone and
// returns false.
bool BlockTree::adopt(const QList<PageBlock>& input) {
  if (sameListObject(input, lastInput_)) return false;
  lastInput_ = input;
  std::optional<QString> inputJson = encodePageBlocks(input);
  if (!blocksJson_) blocksJson_ = encodePageBlocks(blocks_);
  if (inputJson == *blocksJson_) return false;
  blocks_ = input;
  blocksJson_ = std::move(inputJson);
  return true;
}

// Searches the top-level blocks only; a nested or unknown id puts the new block at the end.
void BlockTree::insertAfter(const QString& id, const PageBlock& block) {
  QList<PageBlock> next = blocks_;
  const auto at = std::find_if(next.cbegin(), next.cend(),
                               [&](const PageBlock& candidate) { return candidate.id == id; });
  if (at == next.cend()) {
    next.append(block);
  } else {
    next.insert(at - next.cbegin() + 1, block);
  }
  apply(std::move(next));
  redraw();
  commit();
}

void BlockTree::add(const PageBlock& block) {
  addMany({block});
}

void BlockTree::addMany(const QList<PageBlock>& blocks) {
  QList<PageBlock> next = blocks_;
  next.append(blocks);
  apply(std::move(next));
  redraw();
  commit();
}

void BlockTree::duplicate(const QString& id) {
  const std::optional<PageBlock> original = find(blocks_, id);
  if (!original) return;
  const PageBlock copy = duplicateBlockTree(*original, newBlockId_);
  apply(withSiblingsOf(blocks_, id, [&](const QList<PageBlock>& siblings) {
    QList<PageBlock> longer = siblings;
    const qsizetype at = dropIndex(siblings, id);
    longer.insert(at == 0 ? longer.size() : at, copy);
    return longer;
  }));
  redraw();
  commit();
}

void BlockTree::remove(const QString& id) {
  std::optional<PageBlock> removed;
  apply(withoutBlock(blocks_, id, removed));
  redraw();
  commit();
  // Called after commit, when the tree no longer holds the block; an unknown id leaves removed
  // empty and calls nothing.
  if (removed && PageBlockKindX::isPlacement(removed->kind) && hooks_.partRemoved) {
    hooks_.partRemoved(removed->kind);
  }
}

void BlockTree::move(const QString& id, int delta) {
  apply(withSiblingsOf(blocks_, id, [&](const QList<PageBlock>& siblings) {
    // dropIndex is one past the block, so one less is its own index. With three siblings and the
    // block at 2, a delta of 1 gives 3, which is out of range, and the list goes back unchanged.
    const qsizetype from = dropIndex(siblings, id) - 1;
    const qsizetype to = from + delta;
    if (to < 0 || to >= siblings.size()) return siblings;
    QList<PageBlock> moved = siblings;
    moved.move(from, to);
    return moved;
  }));
  redraw();
  commit();
}

void BlockTree::wrapInGroup(const QString& id) {
  std::optional<QString> frameId;
  apply(withSiblingsOf(blocks_, id, [&](const QList<PageBlock>& siblings) {
    QList<PageBlock> wrapped = siblings;
    const qsizetype at = dropIndex(siblings, id) - 1;
    PageBlock frame = emptyFrame(newBlockId_());
    frame.children = {siblings.at(at)};
    frameId = frame.id;
    wrapped[at] = std::move(frame);
    return wrapped;
  }));
  // frameId stays empty when the id was not found, and the selection is then left as it was.
  if (frameId) selectedId_ = frameId;
  redraw();
  commit();
}

void BlockTree::moveIntoGroupAbove(const QString& id) {
  std::optional<QString> frameId;
  apply(withSiblingsOf(blocks_, id, [&](const QList<PageBlock>& siblings) {
    const qsizetype at = dropIndex(siblings, id) - 1;
    if (at < 1 || siblings.at(at - 1).kind != PageBlockKind::frame) return siblings;
    QList<PageBlock> moved = siblings;
    // Taking out the later block leaves the frame's index valid: with the block at 2 and the frame
    // at 1, removing 2 does not shift 1.
    const PageBlock block = moved.takeAt(at);
    PageBlock frame = moved.at(at - 1);
    frame.children.append(block);
    frameId = frame.id;
    moved[at - 1] = std::move(frame);
    return moved;
  }));
  if (frameId) selectedId_ = frameId;
  redraw();
  commit();
}

// Applies the same condition as moveIntoGroupAbove without changing the tree, so the two must be
// kept in step.
bool BlockTree::canMoveIntoGroupAbove(const QString& id) const {
  const std::optional<BlockLocation> where = locate(blocks_, id);
  return where && where->index > 0 &&
         where->siblings.at(where->index - 1).kind == PageBlockKind::frame;
}

void BlockTree::reparent(const QString& id, const std::optional<QString>& intoFrameId,
                         const std::optional<QString>& afterId) {
  // A block cannot go inside or after itself. The subtree check below also refuses a frame within
  // the dragged block, since that frame would leave the tree along with it.
  if (id == intoFrameId || id == afterId) return;
  const std::optional<PageBlock> dragged = find(blocks_, id);
  if (!dragged) return;
  if (intoFrameId) {
    const QList<PageBlock> subtree = dragged->descendants();
    if (std::any_of(subtree.cbegin(), subtree.cend(),
                    [&](const PageBlock& block) { return block.id == *intoFrameId; })) {
      return;
    }
    // A group that left the tree while the drag was under way receives nothing, so the dragged
    // block is never lost.
    if (!find(blocks_, *intoFrameId)) return;
  }
  std::optional<PageBlock> removed;
  QList<PageBlock> next = withoutBlock(blocks_, id, removed);
  if (!removed) return;
  if (!intoFrameId) {
    // The index is worked out on the list without the block, so it needs no correction: dragging A
    // behind C in A, B, C leaves B, C, gives index 2 and ends as B, C, A.
    next.insert(std::clamp<qsizetype>(dropIndex(next, afterId), 0, next.size()), *removed);
  } else {
    next = replaceNode(next, *intoFrameId, [&](const PageBlock& frame) {
      PageBlock filled = frame;
      const qsizetype at = dropIndex(frame.children, afterId);
      filled.children.insert(std::clamp<qsizetype>(at, 0, filled.children.size()), *removed);
      return filled;
    });
  }
  apply(std::move(next));
  selectedId_ = id;
  redraw();
  commit();
}

// Swaps the top-level block that has the same id and, unlike the other edits, does not call
// redraw.
void BlockTree::replace(const PageBlock& block) {
  QList<PageBlock> next = blocks_;
  for (PageBlock& candidate : next) {
    if (candidate.id == block.id) {
      candidate = block;
      break;
    }
  }
  apply(restoreLinkedBars(next, blocks_));
  commit();
}

void BlockTree::changeBlock(const QString& id, const BlockChange& change) {
  apply(replaceNode(blocks_, id, change));
  redraw();
  commit();
}

void BlockTree::select(const std::optional<QString>& id) {
  if (id == selectedId_) return;
  selectedId_ = id;
  redraw();
}

// Does nothing when the tree is not writable or has no store hook. The outcome goes to the stored
// hook, and a failed store does not roll blocks_ back.
void BlockTree::commit() {
  if (!writable_ || !hooks_.store) return;
  const Status status = hooks_.store(blocks_);
  if (hooks_.stored) hooks_.stored(status);
}

std::optional<BlockLocation> BlockTree::locateSelected() const {
  if (!selectedId_) return std::nullopt;
  return locate(blocks_, *selectedId_);
}

std::optional<PageBlock> BlockTree::find(const QList<PageBlock>& blocks, const QString& id) {
  for (const PageBlock& block : blocks) {
    if (block.id == id) return block;
    if (auto inside = find(block.children, id)) return inside;
  }
  return std::nullopt;
}

std::optional<BlockLocation> BlockTree::locate(const QList<PageBlock>& blocks, const QString& id) {
  for (qsizetype i = 0; i < blocks.size(); ++i) {
    if (blocks.at(i).id == id) return BlockLocation{static_cast<int>(i), std::nullopt, blocks};
  }
  for (const PageBlock& block : blocks) {
    if (block.children.isEmpty()) continue;
    if (auto inside = locate(block.children, id)) {
      // The level just above the match fills in the parent and outer levels leave it alone: for C
      // in frame B in frame A, the parent is B.
      if (!inside->parentId) inside->parentId = block.id;
      return inside;
    }
  }
  return std::nullopt;
}

// Runs change on the list that directly holds the id and rebuilds the lists above it. Callers rely
// on the id being there: wrapInGroup takes dropIndex minus one as an index, which would be -1
// otherwise. An id found nowhere gives back the input, still shared.
QList<PageBlock> BlockTree::withSiblingsOf(const QList<PageBlock>& blocks, const QString& id,
                                           const ListChange& change) {
  if (std::any_of(blocks.cbegin(), blocks.cend(),
                  [&](const PageBlock& block) { return block.id == id; })) {
    return change(blocks);
  }
  QList<PageBlock> rebuilt = blocks;
  for (qsizetype i = 0; i < blocks.size(); ++i) {
    const PageBlock& block = blocks.at(i);
    if (block.children.isEmpty()) continue;
    QList<PageBlock> children = withSiblingsOf(block.children, id, change);
    // Untouched branches keep sharing their lists with the previous tree.
    if (sameListObject(children, block.children)) continue;
    rebuilt[i].children = std::move(children);
  }
  return rebuilt;
}

QList<PageBlock> BlockTree::replaceNode(const QList<PageBlock>& blocks, const QString& id,
                                        const BlockChange& change) {
  QList<PageBlock> rebuilt = blocks;
  for (qsizetype i = 0; i < blocks.size(); ++i) {
    const PageBlock& block = blocks.at(i);
    if (block.id == id) {
      rebuilt[i] = change(block);
    } else if (find(block.children, id)) {
      // Only a branch that holds the id is rebuilt; the others keep their shared lists.
      rebuilt[i] = block.replaceDescendant(id, change);
    }
  }
  return rebuilt;
}

QSet<PageBlockKind> BlockTree::placedParts(const QList<PageBlock>& blocks) {
  QSet<PageBlockKind> parts;
  for (const PageBlock& top : blocks) {
    for (const PageBlock& block : top.descendants()) {
      if (PageBlockKindX::isPlacement(block.kind)) parts.insert(block.kind);
    }
  }
  return parts;
}

PageBlock BlockTree::emptyFrame(const QString& id) {
  PageBlock frame;
  frame.id = id;
  frame.kind = PageBlockKind::frame;
  return frame;
}

// The cached JSON describes the old tree; if it were kept, adopt would compare its input with
// outdated text and could miss a change.
void BlockTree::apply(QList<PageBlock> blocks) {
  blocks_ = std::move(blocks);
  blocksJson_.reset();
}

void BlockTree::redraw() {
  if (hooks_.redraw) hooks_.redraw();
}

}  // namespace nolvex
