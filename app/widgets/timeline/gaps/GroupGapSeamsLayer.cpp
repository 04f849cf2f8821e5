/*
 * Paints a tinted, rounded seam in each laid-out gap between tasks of one group. A change of the
 * gaps asks for a repaint, and painting then combines those gaps with the blocks and rectangles
 * the canvas kept from its last frame. Blocks and rectangles have to come from the same frame,
 * since the layout matches them by task.
 */
#include "widgets/timeline/gaps/GroupGapSeamsLayer.h"

#include <QPainter>

#include "core/cells/Container.h"
#include "state/timeline/GapCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ColorMath.h"
#include "widgets/timeline/TimelineCanvas.h"
#include "widgets/timeline/gaps/GapChipLayout.h"

namespace nolvex {
namespace {

constexpr double kSeamFillAlpha = 0.16;
constexpr double kSeamBorderAlpha = 0.7;
constexpr double kBorderWidth = 1.5;
constexpr double kSeamRadius = 8;

}  // namespace

// The canvas is held by reference and read on each paint, so it must outlive this layer.
GroupGapSeamsLayer::GroupGapSeamsLayer(Container& container, const TimelineCanvas& canvas,
                                       QWidget* parent)
    : QWidget(parent), container_(container), canvas_(canvas) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  container_.listen(groupGapsProvider, this, [this](const auto&) { update(); });
}

// Painted right after the canvas in the same pass, so the block rectangles are this frame's.
void GroupGapSeamsLayer::paintEvent(QPaintEvent*) {
  const std::vector<GroupGap>& gaps = container_.read(groupGapsProvider);
  if (gaps.empty()) return;
  const CanvasLayout& layout = canvas_.lastLayout();
  const TimelineViewport& viewport = container_.read(timelineViewportProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setClipRect(rect());
  for (const GroupGapSeam& seam :
       layoutGroupGapSeams(gaps, canvas_.lastBlocks(), layout.blocks.rects, viewport)) {
    // The pen is centred on the outline, so 0.75 px of the border falls outside the seam's
    // rectangle.
    painter.setPen(QPen(withAlphaF(seam.color, kSeamBorderAlpha), kBorderWidth));
    painter.setBrush(withAlphaF(seam.color, kSeamFillAlpha));
    painter.drawRoundedRect(seam.rect, kSeamRadius, kSeamRadius);
  }
}

}  // namespace nolvex
