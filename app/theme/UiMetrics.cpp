/*
 * Holds two fixed size presets, picks one by touch input or window width, and derives button
 * height and text size from the chosen one. Each preset is a function-local static built on first
 * use and returned by const reference, so callers share it and own nothing.
 */
#include "theme/UiMetrics.h"

#include <algorithm>
#include <cmath>

namespace nolvex {

const UiMetrics& UiMetrics::desktop() {
  static const UiMetrics metrics{.touch = false,
                                 .topBarHeight = 30,
                                 .toolbarHeight = 36,
                                 .toolButtonSize = 26,
                                 .toolIconSize = 16,
                                 .grabSize = 26,
                                 .laneHeight = 58,
                                 .rulerHeight = 34,
                                 .laneGutterWidth = 116,
                                 .laneGutterCollapsedWidth = 22,
                                 .blockEdgeWidth = 9,
                                 .playheadHandleSize = 16,
                                 .scale = 1.0,
                                 .liftSmallText = false};
  return metrics;
}

// Not simply larger than desktop: controls and grab zones grow, while lanes (56 against 58), the
// ruler and the open gutter (72 against 116) shrink.
const UiMetrics& UiMetrics::touchPreset() {
  static const UiMetrics metrics{.touch = true,
                                 .topBarHeight = 44,
                                 .toolbarHeight = 46,
                                 .toolButtonSize = 36,
                                 .toolIconSize = 20,
                                 .grabSize = 44,
                                 .laneHeight = 56,
                                 .rulerHeight = 32,
                                 .laneGutterWidth = 72,
                                 .laneGutterCollapsedWidth = 26,
                                 .blockEdgeWidth = 16,
                                 .playheadHandleSize = 26,
                                 .scale = 1.0,
                                 .liftSmallText = true};
  return metrics;
}

const UiMetrics& UiMetrics::forViewport(bool touchInput, std::optional<double> width) {
  // The comparison is strict, so exactly 700 stays desktop; a missing or NaN width is not narrow
  // either.
  const bool narrow = width && !std::isnan(*width) && *width < kCompactWidth;
  return touchInput || narrow ? touchPreset() : desktop();
}

double UiMetrics::barButtonHeight() const {
  // Desktop's bar of 30 gives 22; the touch bar of 44 gives 36, which is held to 34.
  return std::clamp(topBarHeight - 8, 22.0, 34.0);
}

double UiMetrics::textSize(double size) const {
  constexpr double kLiftTarget = 17;
  constexpr double kLiftShare = 0.3;
  if (!liftSmallText || size >= kLiftTarget) return size;
  // Size 12 becomes 12 + 5 × 0.3 = 13.5. The lift shrinks to nothing at 17, so sizes keep their
  // order.
  return size + (kLiftTarget - size) * kLiftShare;
}

}  // namespace nolvex
