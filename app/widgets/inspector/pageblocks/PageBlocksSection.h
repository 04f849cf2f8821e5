#pragma once
// The body of one task page in the inspector: a card per top-level block with a drop slot after
// each, the add-block bar at the foot, the page's working copy and selection, and the toolbar
// handle of the selected block.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/Result.h"
#include "models/page/BlockTree.h"
#include "state/toolbar/OwnerToken.h"
#include "widgets/inspector/pageblocks/BlockEditor.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class AddBlockBar;
class BlockCard;
class DropSlot;
class PageContents;

struct PageBlocksInput {
  // The page's stored blocks, or the error of a page that could not be read: such a page is
  // shown read-only and never stored.
  Result<QList<PageBlock>> blocks = Result<QList<PageBlock>>::success({});
  // Stores the whole top-level list; a failure is shown once and printed.
  std::function<Status(const QList<PageBlock>& blocks)> onChanged;
  std::function<void(PageBlockKind kind)> onPartRemoved;
  PartBuilder partBuilder;
  QString taskId;
  int page = 1;
  // Ids of new groups and copies; UUID version 4 when none.
  BlockIdGenerator newBlockId;
};

class PageBlocksSection final : public QWidget {
  Q_OBJECT

 public:
  static const QString kSaveFailed;
  static const QString kUnreadable;

  PageBlocksSection(Container& container, PageBlocksInput input, QWidget* parent = nullptr);
  ~PageBlocksSection() override;

  // A new input from the store, adopted when it differs from the working copy.
  void setBlocks(const Result<QList<PageBlock>>& blocks);

  BlockTree& tree() { return *tree_; }
  const QString& taskId() const { return input_.taskId; }
  int page() const { return input_.page; }
  // The cards in page order, and the one of a block.
  QList<BlockCard*> cards() const;
  BlockCard* card(const QString& id) const { return cards_.value(id); }
  DropSlot* slotAfter(const QString& id) const { return slots_.value(id); }
  AddBlockBar* addBar() const { return addBar_; }
  PageContents* contents() const { return contents_; }
  // The line shown when the page could not be read or saved; empty when none.
  QString notice() const;
  // How many times the cards were reconciled with the working copy.
  int reconcileCount() const { return reconciles_; }

 private:
  void redraw();
  void reconcile(const QList<PageBlock>& drawn, const BlockTreeControls& controls);
  void publishToolbar();
  void stored(const Status& status);
  void showReadable(bool readable);

  Container& container_;
  QPointer<Container> capturedContainer_;
  PageBlocksInput input_;
  OwnerToken token_;
  std::unique_ptr<BlockTree> tree_;
  PageContents* contents_;
  QVBoxLayout* column_;
  QLabel* notice_;
  AddBlockBar* addBar_;
  QHash<QString, BlockCard*> cards_;
  QHash<QString, DropSlot*> slots_;
  QStringList order_;
  bool readable_ = true;
  bool saveFailing_ = false;
  int reconciles_ = 0;
};

}  // namespace nolvex
