#pragma once
// The editor of an image block: a "Choose a picture" button while there is no picture, else the
// picture in a box as wide as the block, with a caption and a "Replace" button under it.

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
class BlockPictureView;
class GhostButton;
struct BlockFieldInput;

class ImageBlockEditor final : public BlockEditor {
  Q_OBJECT

 public:
  ImageBlockEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  // The box's height for the block: its image height, or the automatic 220.
  static int boxHeightOf(const PageBlock& block);

  // Asks for one picture; a chosen one is kept for the block and replaces only the path.
  void _pick();

  GhostButton* chooseButton() const { return choose_; }
  BlockPictureView* pictureView() const { return picture_; }
  BlockField* captionField() const { return caption_; }
  GhostButton* replaceButton() const { return replace_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput captionInput();
  void sync();

  GhostButton* choose_;
  QWidget* chosen_;
  BlockPictureView* picture_;
  BlockField* caption_;
  GhostButton* replace_;
};

}  // namespace nolvex
