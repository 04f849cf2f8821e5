/*
 * Draws two blocks that take the full width at a fixed height and hold no child fields. The
 * divider's height is constant, while the spacer takes its height from the block and sets it again
 * whenever its input changes.
 */
#include "widgets/inspector/pageblocks/LayoutBlocks.h"

#include <QPainter>
#include <cmath>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

namespace TS = TextBlockStyle;

DividerBlock::DividerBlock(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The gap, one pixel of line, and the gap again: a gap of 8 would give 17, with the line at y =
  // 8.
  setFixedHeight(2 * TS::kDividerGap + 1);
}

QSize DividerBlock::sizeHint() const {
  return QSize(0, 2 * TS::kDividerGap + 1);
}

void DividerBlock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, TS::kDividerGap, width(), 1),
                   QColor::fromRgba(blockColors(container()).border));
}

SpacerBlock::SpacerBlock(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Gives the first height; during construction this call reaches SpacerBlock's own version.
  inputChanged();
}

QSize SpacerBlock::sizeHint() const {
  return QSize(0, int(std::lround(this->input().block.space)));
}

void SpacerBlock::inputChanged() {
  // Rounded to the nearest pixel, halves upwards for positive values: 24.5 becomes 25. sizeHint
  // rounds the same way, so the two agree.
  setFixedHeight(int(std::lround(input().block.space)));
  update();
}

void SpacerBlock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Whole-number division: a height of 25 puts the line at y = 12, the exact middle. A block of
  // zero height shows no line.
  painter.fillRect(QRect(0, height() / 2, width(), 1),
                   withAlphaF(blockColors(container()).border, TS::kSpacerLineAlpha));
}

}  // namespace nolvex
