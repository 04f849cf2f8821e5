#pragma once
// The sizes of the timeline navigator in the desktop and touch size presets.

namespace nolvex {

struct NavigatorStyle {
  double height;
  double insetX;
  double insetY;
  double sliderMaxWidth;
  double thumbRadius;
  double markHeight;
  double minWindowWidth;
  double gripWidth;
  double gripMarkHeight;
  double zoomIconSize;

  static constexpr double kPanelAlpha = 0.75;
  static constexpr double kRowGap = 10;
  static constexpr double kSliderShare = 0.42;
  static constexpr double kCornerRadius = 4;
  static constexpr int kPopMs = 200;

  static const NavigatorStyle& forPreset(bool touch);
};

}  // namespace nolvex
