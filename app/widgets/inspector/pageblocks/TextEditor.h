#pragma once
// The editor of the text block: one field with live markup in the writing look; a slash command
// finished with Enter adds a block of the named kind after this one.

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
struct BlockFieldInput;

inline const QString kTextBlockHint =
    QStringLiteral("Write\u2026  (**bold**, *italic*, - list, - [ ] to-do, > quote)");

class TextEditor final : public BlockEditor {
  Q_OBJECT

 public:
  TextEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* field() const { return field_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput fieldInput();
  // A reported text: a finished slash command inserts its block, anything else is kept.
  void take(const QString& text);

  BlockField* field_;
};

}  // namespace nolvex
