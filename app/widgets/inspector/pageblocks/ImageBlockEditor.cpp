/*
 * Shows a button for choosing a picture while the block has none, and otherwise the picture with
 * its caption and a replace button. Both buttons run the same pick, which reports a copied block
 * and then calls sync. The sync step sets which half is visible and refreshes the caption and
 * picture from the input.
 */
#include "widgets/inspector/pageblocks/ImageBlockEditor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPictureView.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"
#include "widgets/inspector/pageblocks/MediaCaption.h"
#include "widgets/inspector/pageblocks/MediaPicks.h"

namespace nolvex {

namespace MS = MediaBlockStyle;

ImageBlockEditor::ImageBlockEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* empty = new QWidget(this);
  auto* emptyRow = new QHBoxLayout(empty);
  emptyRow->setContentsMargins(0, 0, 0, 0);
  choose_ = new GhostButton(container, QStringLiteral("add_photo_alternate"),
                            QStringLiteral("Choose a picture"), /*compact=*/false,
                            [this] { _pick(); }, empty);
  emptyRow->addWidget(choose_);
  emptyRow->addStretch();
  column->addWidget(empty);

  chosen_ = new QWidget(this);
  auto* chosenColumn = new QVBoxLayout(chosen_);
  chosenColumn->setContentsMargins(0, 0, 0, 0);
  chosenColumn->setSpacing(MS::kCaptionGap);
  picture_ = new BlockPictureView(container, MS::kPictureRadius,
                                  QStringLiteral("That picture has moved or been deleted"), chosen_);
  // The width follows the column, while the height is fixed by sync from the block.
  picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  chosenColumn->addWidget(picture_);
  auto* captionRow = new QHBoxLayout;
  captionRow->setContentsMargins(0, 0, 0, 0);
  caption_ = new BlockField(container, captionInput(), chosen_);
  replace_ = new GhostButton(container, QStringLiteral("swap_horiz"), QStringLiteral("Replace"),
                             /*compact=*/true, [this] { _pick(); }, chosen_);
  captionRow->addWidget(caption_, 1);
  captionRow->addWidget(replace_, 0, Qt::AlignTop);
  chosenColumn->addLayout(captionRow);
  column->addWidget(chosen_);
  // Comes last, as sync uses the widgets created above.
  sync();
}

int ImageBlockEditor::boxHeightOf(const PageBlock& block) {
  // A height of 0 means automatic and gives 220. Unlike gallery thumbs, a stored height is not
  // clamped, so 400 stays 400.
  const double height = block.image.height > 0 ? block.image.height : MS::kImageAutoHeight;
  return int(std::lround(height));
}

BlockFieldInput ImageBlockEditor::captionInput() {
  return mediaCaptionInput(input(), [this](const QString& text) {
    PageBlockChanges changes;
    changes.title = text;
    // The block is read at the time of typing, so a picture replaced since the field was set up is
    // not undone.
    report(input().block.copyWith(changes));
  });
}

void ImageBlockEditor::sync() {
  const PageBlock& block = input().block;
  const bool hasPicture = block.image.hasPicture();
  choose_->parentWidget()->setVisible(!hasPicture);
  chosen_->setVisible(hasPicture);
  // The caption is refreshed before the early return, so it matches the block even while hidden.
  caption_->setInput(captionInput());
  if (!hasPicture) return;
  const int height = boxHeightOf(block);
  picture_->setFixedHeight(height);
  picture_->setPicture(block.image.path, block.image.fit,
                       int(std::lround(height * MS::kPictureDecodeFactor)));
}

void ImageBlockEditor::inputChanged() {
  sync();
}

void ImageBlockEditor::_pick() {
  pickAndKeepFiles(container(), FileKind::Image, /*multiple=*/false, input().block.id, this,
                   [this](const QStringList& kept) {
                     // Copying the whole image first keeps its other settings, such as fit and
                     // height, when only the path is replaced.
                     PageImage image = input().block.image;
                     // Taking the first path needs a list that is not empty, so this relies on
                     // being called only when a file was kept.
                     image.path = kept.first();
                     PageBlockChanges changes;
                     changes.image = image;
                     report(input().block.copyWith(changes));
                     sync();
                   });
}

}  // namespace nolvex
