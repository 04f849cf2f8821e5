#pragma once
// The two plain layout blocks: the divider (a line with room above and below) and the spacer (an
// empty band of the block's height with a faint line across its middle).

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class DividerBlock final : public BlockEditor {
  Q_OBJECT

 public:
  DividerBlock(Container& container, BlockEditorInput input, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class SpacerBlock final : public BlockEditor {
  Q_OBJECT

 public:
  SpacerBlock(Container& container, BlockEditorInput input, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace nolvex
