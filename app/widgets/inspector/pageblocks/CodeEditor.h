#pragma once
// The editor of the code block: a rounded box with a header strip (terminal icon, language,
// copy button) over the code in a monospaced face.

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
class BlockGlyphButton;
struct BlockFieldInput;

class CodeEditor final : public BlockEditor {
  Q_OBJECT

 public:
  CodeEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* languageField() const { return language_; }
  BlockField* codeField() const { return code_; }
  // Shown only while the stored code holds more than blanks.
  BlockGlyphButton* copyButton() const { return copy_; }
  // Puts the stored code on the clipboard and says so in the window's snack bar.
  void copyCode();

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  BlockFieldInput languageInput();
  BlockFieldInput codeInput();

  BlockField* language_;
  BlockField* code_;
  BlockGlyphButton* copy_;
};

}  // namespace nolvex
