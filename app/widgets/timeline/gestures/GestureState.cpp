/*
 * Copies a running drag into its preview form and keeps the lanes' scroll within range.
 */
#include "widgets/timeline/gestures/GestureState.h"

#include <algorithm>

namespace nolvex {

BlockDragPreview BlockDrag::preview() const {
  BlockDragPreview preview;
  preview.blockId = blockId;
  preview.mode = mode;
  preview.originStart = originStart;
  preview.previewStart = previewStart;
  preview.previewEnd = previewEnd;
  preview.groupIds = groupIds;
  preview.rippleIds = rippleIds;
  preview.targetLaneId = targetLaneId;
  return preview;
}

void GestureState::scrollLanesBy(double dy) {
  // Moving down by 10 lowers the scroll by 10. The inner max keeps clamp's upper bound from
  // falling below its lower one.
  laneScroll = std::clamp(laneScroll - dy, 0.0, std::max(laneScrollMax, 0.0));
}

}  // namespace nolvex
