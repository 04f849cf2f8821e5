/*
 * Edits a block's link and keeps a preview card in step with it. Typing reports a changed block
 * and then syncs the card, and new input from outside refreshes the field before doing the same.
 * The card is compared by its trimmed URL, so edits to surrounding blanks do not replace it.
 */
#include "widgets/inspector/pageblocks/EmbedEditor.h"

#include <QVBoxLayout>

#include "widgets/common/LinkPreviewCard.h"
#include "widgets/common/OpenLink.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

EmbedEditor::EmbedEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      field_(new BlockField(container, fieldInput(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(MediaBlockStyle::kCaptionGap);
  column->addWidget(field_);
  syncCard();
}

QString EmbedEditor::_url() const {
  const QStringList& links = input().block.links;
  return links.isEmpty() ? QString() : links.first().trimmed();
}

BlockFieldInput EmbedEditor::fieldInput() {
  const QString link = input().block.links.isEmpty() ? QString() : input().block.links.first();
  BlockFieldInput field = blockFieldInput(input(), link, QStringLiteral("Paste a link: https://\u2026"),
                                          /*targeted=*/false);
  field.style.ink = BlockInk::accent2;
  field.autofocus = link.trimmed().isEmpty();
  field.onChanged = [this](const QString& text) {
    PageBlockChanges changes;
    // The whole list is replaced by one entry, so further links in the block are dropped on the
    // first edit.
    changes.links = QStringList{text.trimmed()};
    report(input().block.copyWith(changes));
    syncCard();
  };
  return field;
}

// A card stays while its link does; a new openable link gets a new card, and one that cannot be
// opened shows none.
void EmbedEditor::syncCard() {
  const QString url = _url();
  const bool openable = isOpenableLink(url);
  if (card_ && (!openable || card_->url() != url)) {
    // Deletion waits for the event loop, so the old card is hidden first to leave the layout at
    // once.
    card_->hide();
    card_->deleteLater();
    card_ = nullptr;
  }
  if (!openable || card_) return;
  card_ = new LinkPreviewCard(container(), url, this);
  // Index 0 puts the card above the field. The constructor installs this layout before its first
  // sync.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, card_);
}

void EmbedEditor::inputChanged() {
  field_->setInput(fieldInput());
  syncCard();
}

}  // namespace nolvex
