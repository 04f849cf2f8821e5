#pragma once
// The working copy of one page's block tree with its selection: every arrange operation of the
// page blocks editor, applied to immutable blocks (only the path to a changed block is copied),
// each ending in a store of the whole top-level list.

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "core/Result.h"
#include "models/page/PageBlock.h"

namespace nolvex {

// Where a block sits: its place among its siblings, the block whose children hold it (none at
// the top level) and that sibling list.
struct BlockLocation {
  int index = 0;
  std::optional<QString> parentId;
  QList<PageBlock> siblings;

  const PageBlock& block() const { return siblings.at(index); }
};

struct BlockTreeHooks {
  // Stores the new top-level list; a failure leaves the edit in the working copy.
  std::function<Status(const QList<PageBlock>& blocks)> store;
  // A page-part block of that kind was deleted.
  std::function<void(PageBlockKind kind)> partRemoved;
  // The blocks or the selection changed in a way the view must show.
  std::function<void()> redraw;
  // The outcome of each store.
  std::function<void(const Status& status)> stored;
};

class BlockTree {
 public:
  using ListChange = std::function<QList<PageBlock>(const QList<PageBlock>& siblings)>;
  using BlockChange = std::function<PageBlock(const PageBlock& block)>;

  // newBlockId makes the ids of duplicates and new groups.
  BlockTree(QList<PageBlock> blocks, BlockIdGenerator newBlockId, BlockTreeHooks hooks);

  const QList<PageBlock>& blocks() const { return blocks_; }
  const std::optional<QString>& selectedId() const { return selectedId_; }
  // A tree that is not writable never stores (its page could not be read).
  bool writable() const { return writable_; }
  void setWritable(bool writable) { writable_ = writable; }

  // A new input from the store: ignored when it is the same list object as the last input;
  // otherwise it replaces the working copy only when its compact JSON differs. The selection
  // stays. Answers whether the working copy was replaced.
  bool adopt(const QList<PageBlock>& input);

  // Among the top-level blocks only; an id that is not top-level appends at the end.
  void insertAfter(const QString& id, const PageBlock& block);
  void add(const PageBlock& block);
  void addMany(const QList<PageBlock>& blocks);
  // A copy with fresh ids right after the block among its siblings; nothing for an unknown id.
  void duplicate(const QString& id);
  // The block with everything nested in it; tells partRemoved after the store.
  void remove(const QString& id);
  // By delta places among its siblings; a target outside the list moves nothing.
  void move(const QString& id, int delta);
  // Puts a new frame holding the block in its place and selects the frame.
  void wrapInGroup(const QString& id);
  // Appends the block to the frame right above it and selects the frame.
  void moveIntoGroupAbove(const QString& id);
  bool canMoveIntoGroupAbove(const QString& id) const;
  // The drop: the block lands after afterId (first when none or not there) in the frame
  // intoFrameId, or at the top level. Refused drops change nothing and store nothing.
  void reparent(const QString& id, const std::optional<QString>& intoFrameId,
                const std::optional<QString>& afterId);
  // An edit from a top-level editor: swapped in without a redraw, linked charts keep their
  // stored bars, then stored.
  void replace(const PageBlock& block);
  // A property change wherever the block sits: redrawn and stored.
  void changeBlock(const QString& id, const BlockChange& change);
  // Redraws only when the selection changes.
  void select(const std::optional<QString>& id);
  void commit();

  std::optional<BlockLocation> locateSelected() const;
  // The page-part kinds anywhere in the tree.
  QSet<PageBlockKind> placedParts() const { return placedParts(blocks_); }

  // Depth first, each block before its children.
  static std::optional<PageBlock> find(const QList<PageBlock>& blocks, const QString& id);
  // The given list first, then inside each block with children, in order.
  static std::optional<BlockLocation> locate(const QList<PageBlock>& blocks, const QString& id);
  // The change applied to the sibling list that holds the id, at any depth.
  static QList<PageBlock> withSiblingsOf(const QList<PageBlock>& blocks, const QString& id,
                                         const ListChange& change);
  // The block of that id, at any depth, replaced by the change applied to it.
  static QList<PageBlock> replaceNode(const QList<PageBlock>& blocks, const QString& id,
                                      const BlockChange& change);
  static QSet<PageBlockKind> placedParts(const QList<PageBlock>& blocks);
  // A frame with the default layout and no content, under that id.
  static PageBlock emptyFrame(const QString& id);

 private:
  void apply(QList<PageBlock> blocks);
  void redraw();

  QList<PageBlock> blocks_;
  // The working copy's compact JSON, made when an input is compared and kept until a change.
  std::optional<std::optional<QString>> blocksJson_;
  QList<PageBlock> lastInput_;
  std::optional<QString> selectedId_;
  BlockIdGenerator newBlockId_;
  BlockTreeHooks hooks_;
  bool writable_ = true;
};

}  // namespace nolvex
