#pragma once
// The sizes of the size preset that the timeline's layout depends on.

namespace nolvex {

struct TimelineMetrics {
  bool touch = false;
  double laneHeight = 0;
  double rulerHeight = 0;
  double laneGutterWidth = 0;
  double laneGutterCollapsedWidth = 0;
  double playheadHandleSize = 0;
  double grabSize = 0;  // the playhead's ruler handle is never smaller than this

  bool operator==(const TimelineMetrics&) const = default;
};

}  // namespace nolvex
