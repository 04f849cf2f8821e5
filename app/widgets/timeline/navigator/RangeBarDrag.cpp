/*
 * Converts pointer steps into viewport changes at the scale frozen when the drag began. The edges
 * are tracked here, not read back from the viewport, so steps that leave the view unchanged still
 * count.
 */
#include "widgets/timeline/navigator/RangeBarDrag.h"

#include "state/timeline/TimelineViewportNotifier.h"

namespace nolvex {

void RangeBarDrag::begin(RangeGrip grip, const NavigatorRange& shown,
                         const TimelineViewport& viewport) {
  frozen_ = shown;
  grip_ = grip;
  dragStart_ = viewport.viewStart;
  dragEnd_ = viewport.viewEnd();
}

void RangeBarDrag::update(double dx, double barWidth, TimelineViewportNotifier& viewport) {
  if (!active() || !(barWidth > 0)) return;
  // On a 300 px bar spanning 3600 s, 5 px is 60 s.
  const Micros moved = roundedMicros(dx / barWidth * frozen_->span * 1e6);
  switch (*grip_) {
    case RangeGrip::body:
      viewport.panByDuration(moved);
      return;
    case RangeGrip::start:
      dragStart_ = *dragStart_ + moved;
      break;
    case RangeGrip::end:
      dragEnd_ = *dragEnd_ + moved;
      break;
  }
  // An edge dragged past the other leaves the view as it is until the order is restored.
  viewport.setVisibleRange(*dragStart_, *dragEnd_);
}

void RangeBarDrag::end() {
  frozen_.reset();
  grip_.reset();
  dragStart_.reset();
  dragEnd_.reset();
}

}  // namespace nolvex
