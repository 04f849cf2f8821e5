/*
 * Keeps a column of block cards and drop slots in step with the BlockTree that holds the page's
 * working copy. Edits, drops and additions made in the child widgets go to the tree, whose hooks
 * come back here to store the list, redraw and take the result of the save. A redraw publishes the
 * toolbar handle, reconciles the widgets by block id and hands the drawn list to the contents
 * holder. While the page is unreadable an empty list is drawn and writing is turned off, so the
 * working copy stays in the tree but out of sight.
 */
#include "widgets/inspector/pageblocks/PageBlocksSection.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/Ids.h"
#include "core/cells/Container.h"
#include "models/page/PageCharts.h"
#include "state/pageblocks/PageBlockHandle.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockCard.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/DropSlot.h"
#include "widgets/inspector/pageblocks/PageBlockStyle.h"
#include "widgets/inspector/pageblocks/PageContents.h"

namespace nolvex {

namespace S = PageBlockStyle;

const QString PageBlocksSection::kSaveFailed = QStringLiteral("Could not save this page");
const QString PageBlocksSection::kUnreadable = QStringLiteral("This page could not be read");

PageBlocksSection::PageBlocksSection(Container& container, PageBlocksInput input, QWidget* parent)
    : QWidget(parent),
      container_(container),
      capturedContainer_(&container),
      input_(std::move(input)),
      token_(OwnerToken::make()) {
  // The hooks look at input_ when they run, not now, so input_ has to outlive the tree. Without an
  // onChanged the store hook answers success, which keeps the failure notice off.
  BlockTreeHooks hooks;
  hooks.store = [this](const QList<PageBlock>& blocks) {
    return input_.onChanged ? input_.onChanged(blocks) : Status::success();
  };
  hooks.partRemoved = [this](PageBlockKind kind) {
    if (input_.onPartRemoved) input_.onPartRemoved(kind);
  };
  hooks.redraw = [this] { redraw(); };
  hooks.stored = [this](const Status& status) { stored(status); };
  BlockIdGenerator ids =
      input_.newBlockId ? input_.newBlockId : BlockIdGenerator([] { return newId(); });
  // A failed read starts the tree with an empty list. That list is not the page's real content,
  // which is why showReadable turns writing off further down.
  tree_ = std::make_unique<BlockTree>(input_.blocks.valueOr(QList<PageBlock>()), std::move(ids),
                                      std::move(hooks));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  contents_ = new PageContents(
      [this](const QString& id, const PageBlock& block) { tree_->insertAfter(id, block); }, this);
  outer->addWidget(contents_);
  column_ = new QVBoxLayout(contents_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(S::kSectionSpacing);
  column_->setAlignment(Qt::AlignTop);
  notice_ = new QLabel(contents_);
  notice_->setTextFormat(Qt::PlainText);
  notice_->setFont(blockFont(S::kNoticeSize, QFont::DemiBold));
  QPalette palette = notice_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(blockColors(container).danger));
  notice_->setPalette(palette);
  notice_->hide();
  // The notice holds index 0 of the column. reconcile relies on that: it inserts from index 1,
  // which keeps the cards above the spacing and the bar.
  column_->addWidget(notice_);
  addBar_ = new AddBlockBar(
      container,
      {.onAdd = [this](const PageBlock& block) { tree_->add(block); },
       .onAddMany = [this](const QList<PageBlock>& blocks) { tree_->addMany(blocks); },
       .placedParts = {},
       .label = QStringLiteral("Add to this page")},
      contents_);
  column_->addSpacing(6);
  column_->addWidget(addBar_);
  // This has to come before redraw, which draws the blocks or an empty list depending on
  // readable_.
  showReadable(input_.blocks.ok());
  redraw();
}

PageBlocksSection::~PageBlocksSection() {
  // The cards go first: their editors may still call back while the tree is alive.
  qDeleteAll(cards_);
  cards_.clear();
  // The QPointer turns null if the container is destroyed before this widget, a case the plain
  // reference container_ could not reveal.
  if (capturedContainer_) {
    releaseAfterFrame(*capturedContainer_, pageBlockToolbarProvider, token_);
  }
}

// An error leaves the tree's blocks untouched and blanks the page once; further errors change
// nothing until a readable list arrives.
void PageBlocksSection::setBlocks(const Result<QList<PageBlock>>& blocks) {
  if (!blocks.ok()) {
    if (readable_) {
      showReadable(false);
      redraw();
    }
    return;
  }
  const bool wasReadable = readable_;
  if (!wasReadable) showReadable(true);
  // adopt stands first so that it runs in both cases. A page that has just become readable is
  // redrawn whatever adopt returns, because it was last drawn empty.
  if (tree_->adopt(blocks.value()) || !wasReadable) redraw();
}

QList<BlockCard*> PageBlocksSection::cards() const {
  QList<BlockCard*> inOrder;
  for (const QString& id : order_) inOrder.append(cards_.value(id));
  return inOrder;
}

QString PageBlocksSection::notice() const {
  // isHidden tells whether the label itself was hidden. isVisible would also be false while the
  // window around it is not shown yet, and the text would be lost.
  return notice_->isHidden() ? QString() : notice_->text();
}

void PageBlocksSection::showReadable(bool readable) {
  readable_ = readable;
  tree_->setWritable(readable);
  addBar_->setVisible(readable);
  if (!readable) {
    notice_->setText(kUnreadable);
    notice_->show();
  } else if (!saveFailing_) {
    notice_->hide();
  }
}

void PageBlocksSection::redraw() {
  publishToolbar();
  const QList<PageBlock> drawn =
      readable_ ? resolveChartSources(tree_->blocks()) : QList<PageBlock>();
  BlockTreeControls controls;
  controls.selectedId = tree_->selectedId();
  controls.select = [this](const std::optional<QString>& id) { tree_->select(id); };
  controls.placedParts = tree_->placedParts();
  controls.reparent = [this](const QString& id, const std::optional<QString>& intoFrameId,
                             const std::optional<QString>& afterId) {
    tree_->reparent(id, intoFrameId, afterId);
  };
  reconcile(drawn, controls);
  addBar_->setInput(
      {.onAdd = [this](const PageBlock& block) { tree_->add(block); },
       .onAddMany = [this](const QList<PageBlock>& blocks) { tree_->addMany(blocks); },
       .placedParts = controls.placedParts,
       .label = QStringLiteral("Add to this page")});
  contents_->setBlocks(drawn);
}

// Matches widgets to blocks by id. Going from a, b, c to a, d, c updates a and c in place, creates
// d, retires b, then lays out each card followed by its slot at indices 1 to 6.
void PageBlocksSection::reconcile(const QList<PageBlock>& drawn,
                                  const BlockTreeControls& controls) {
  ++reconciles_;
  QStringList order;
  for (const PageBlock& block : drawn) {
    const QString id = block.id;
    BlockCardInput cardInput{
        .editor = {.block = block,
                   .onChanged = [this](const PageBlock& edited) { tree_->replace(edited); },
                   .partBuilder = input_.partBuilder,
                   .controls = controls,
                   .taskId = input_.taskId,
                   .page = input_.page},
        .selected = controls.selectedId == id,
        .onSelect = [this, id] { tree_->select(id); }};
    DropSlotInput slotInput{.afterId = id,
                            .intoFrameId = std::nullopt,
                            .onDrop = controls.reparent,
                            .axis = Qt::Vertical,
                            .thickness = S::kTopLevelSlot,
                            .placeholder = std::nullopt};
    if (BlockCard* card = cards_.value(id)) {
      card->setInput(std::move(cardInput));
      slots_.value(id)->setInput(std::move(slotInput));
    } else {
      cards_.insert(id, new BlockCard(container_, std::move(cardInput), contents_));
      slots_.insert(id, new DropSlot(container_, std::move(slotInput), contents_));
    }
    order.append(id);
  }
  for (auto it = cards_.begin(); it != cards_.end();) {
    if (order.contains(it.key())) {
      ++it;
      continue;
    }
    column_->removeWidget(it.value());
    it.value()->hide();
    // A callback from this very card may have led here, so it is destroyed later from the event
    // loop and only hidden now.
    it.value()->deleteLater();
    DropSlot* slot = slots_.take(it.key());
    column_->removeWidget(slot);
    slot->hide();
    slot->deleteLater();
    it = cards_.erase(it);
  }
  // cards_ holds the ids of order_ until this call, so an added or removed block makes the two
  // lists differ and cannot be missed by this return.
  if (order == order_) return;
  // Kept cards are moved, never rebuilt, so a field with the focus keeps its caret.
  for (const QString& id : order_) {
    // Ids retired above are still in order_ but gone from both hashes, hence the null checks.
    if (BlockCard* card = cards_.value(id)) column_->removeWidget(card);
    if (DropSlot* slot = slots_.value(id)) column_->removeWidget(slot);
  }
  int at = 1;
  for (const QString& id : order) {
    column_->insertWidget(at++, cards_.value(id));
    column_->insertWidget(at++, slots_.value(id));
    cards_.value(id)->show();
    slots_.value(id)->show();
  }
  order_ = order;
}

void PageBlocksSection::publishToolbar() {
  // The location is taken now and captured by value, so the handle describes the selection of this
  // redraw even if the callback runs later.
  const std::optional<BlockLocation> location =
      readable_ ? tree_->locateSelected() : std::optional<BlockLocation>();
  publishAfterFrame<PageBlockToolbarController>(
      container_, pageBlockToolbarProvider, this, token_,
      [this, location]() { return pageBlockHandle(*tree_, location, token_); });
}

// Reports a run of failures once: fail, fail, success, fail prints two diagnostics, for the first
// and the last failure.
void PageBlocksSection::stored(const Status& status) {
  if (status.ok()) {
    if (saveFailing_) {
      saveFailing_ = false;
      // On an unreadable page the label carries the other message, which a successful save must
      // not remove.
      if (readable_) notice_->hide();
    }
    return;
  }
  if (saveFailing_) return;
  saveFailing_ = true;
  printDiagnostic(QStringLiteral("could not save a page"), status.error());
  notice_->setText(kSaveFailed);
  notice_->show();
}

}  // namespace nolvex
