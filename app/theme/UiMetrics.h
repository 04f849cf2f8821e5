#pragma once
// The size preset of the views: desktop, or touch for narrow windows.

#include <optional>

#include "models/timeline/TimelineMetrics.h"

namespace nolvex {

struct UiMetrics {
  bool touch;
  double topBarHeight;
  double toolbarHeight;
  double toolButtonSize;
  double toolIconSize;
  double grabSize;  // pane divider and the playhead's ruler handle
  double laneHeight;
  double rulerHeight;
  double laneGutterWidth;
  double laneGutterCollapsedWidth;
  double blockEdgeWidth;  // the zone at each end of a block that resizes it
  double playheadHandleSize;
  double scale;
  bool liftSmallText;

  static const UiMetrics& desktop();
  static const UiMetrics& touchPreset();

  // Windows narrower than this get the touch preset.
  static constexpr double kCompactWidth = 700;

  // The touch preset for touch input or a width below 700; no width counts as wide.
  static const UiMetrics& forViewport(bool touchInput, std::optional<double> width);
  // The preset of a window of that width (touch input is never reported).
  static const UiMetrics& forWindowWidth(double width) { return forViewport(false, width); }

  // Height of a top-bar button: the bar's height minus 8, held between 22 and 34.
  double barButtonHeight() const;
  // A text size as shown: sizes under 17 grow by 30 % of their distance to 17 when lifted.
  double textSize(double size) const;

  // The sizes the timeline's layout uses.
  TimelineMetrics timeline() const {
    return {touch,
            laneHeight,
            rulerHeight,
            laneGutterWidth,
            laneGutterCollapsedWidth,
            playheadHandleSize,
            grabSize};
  }

  bool operator==(const UiMetrics&) const = default;
};

}  // namespace nolvex
