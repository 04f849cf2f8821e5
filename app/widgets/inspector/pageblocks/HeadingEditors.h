#pragma once
// The editors of the heading block (a title over its paragraph) and of the subtitle block.

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
struct BlockFieldInput;

class HeadingEditor final : public BlockEditor {
  Q_OBJECT

 public:
  HeadingEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* titleField() const { return title_; }
  BlockField* bodyField() const { return body_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput titleInput();
  BlockFieldInput bodyInput();

  BlockField* title_;
  BlockField* body_;
};

class SubtitleEditor final : public BlockEditor {
  Q_OBJECT

 public:
  SubtitleEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* field() const { return field_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput fieldInput();

  BlockField* field_;
};

}  // namespace nolvex
