#pragma once
// A drag on the navigator's range bar: the box pans the view, either end moves that edge of the
// visible range. The bar's range stays frozen meanwhile so its scale does not shift under the
// pointer.

#include <optional>

#include "widgets/timeline/navigator/NavigatorRange.h"

namespace nolvex {

class TimelineViewportNotifier;

enum class RangeGrip { start, body, end };

class RangeBarDrag {
 public:
  void begin(RangeGrip grip, const NavigatorRange& shown, const TimelineViewport& viewport);
  // A horizontal move of dx pixels on a bar barWidth wide, written to the viewport at once.
  void update(double dx, double barWidth, TimelineViewportNotifier& viewport);
  void end();

  bool active() const { return grip_.has_value(); }
  const std::optional<RangeGrip>& grip() const { return grip_; }
  const std::optional<NavigatorRange>& frozenRange() const { return frozen_; }

 private:
  std::optional<NavigatorRange> frozen_;
  std::optional<RangeGrip> grip_;
  std::optional<Instant> dragStart_;
  std::optional<Instant> dragEnd_;
};

}  // namespace nolvex
