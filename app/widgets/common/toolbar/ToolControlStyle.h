#pragma once
// The sizes, alphas and durations of the controls every toolbar row is built from: the tool
// button's face, the divider, the sideways scrolling row and the popover above a control.

namespace nolvex::ToolbarStyle {

// The tool button's face: a rounded square of the preset's control size.
inline constexpr double kFaceRadiusShare = 0.27;
inline constexpr double kDisabledAlpha = 0.45;
inline constexpr double kActiveWashAlpha = 0.24;
inline constexpr double kTintWashAlpha = 0.14;
inline constexpr double kTintBorderAlpha = 0.55;
inline constexpr double kActiveRingWidth = 1.6;
inline constexpr double kPressedRingWidth = 1.3;
inline constexpr double kPressedRingAlpha = 0.7;
inline constexpr double kBorderWidth = 1;
// The glow around a ringed face: layers that fade outwards from the face's edge.
inline constexpr int kGlowLayers = 3;
inline constexpr double kGlowAlpha = 0.16;
inline constexpr double kIconDisabledAlpha = 0.55;

// The divider: a short line in the surface alt colour with a margin on each side.
inline constexpr int kDividerMargin = 6;
inline constexpr int kDividerWidth = 1;
// The line is this much taller than the preset's icon.
inline constexpr int kDividerExtra = 2;

// The scrolling row.
inline constexpr int kFadeWidth = 18;
inline constexpr double kFadeAlpha = 0.35;
// The offset counts as at an end within this distance of it.
inline constexpr double kEdgeSlack = 2;
// A mouse wheel notch moves the row this far.
inline constexpr double kWheelNotchPx = 60;
// A mouse press moves this far before it becomes a drag of the row.
inline constexpr int kDragThreshold = 6;

// The popover above a control.
inline constexpr int kPopoverEdge = 8;
inline constexpr int kPopoverMargin = 8;
inline constexpr double kPopoverRadius = 12;

}  // namespace nolvex::ToolbarStyle
