#pragma once
// The editors of the callout (a tinted box with a bulb and a bar) and of the quote (the quoted
// words over who said them, with a bar in the second accent).

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
struct BlockFieldInput;

class CalloutEditor final : public BlockEditor {
  Q_OBJECT

 public:
  CalloutEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* field() const { return field_; }

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  BlockFieldInput fieldInput();

  BlockField* field_;
};

class QuoteEditor final : public BlockEditor {
  Q_OBJECT

 public:
  QuoteEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  BlockField* wordsField() const { return words_; }
  BlockField* sourceField() const { return source_; }

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  BlockFieldInput wordsInput();
  BlockFieldInput sourceInput();

  BlockField* words_;
  BlockField* source_;
};

}  // namespace nolvex
