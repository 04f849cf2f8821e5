#pragma once
// The sizes and opacities of the group and toggle editors and of the chrome around each child.

namespace nolvex::GroupStyle {

// The child chrome.
inline constexpr double kChildRadius = 8;
inline constexpr double kChildSelectedOutline = 1.4;
inline constexpr double kChildOutline = 1;
inline constexpr int kChildPadding = 6;
inline constexpr int kChildSpacing = 4;
inline constexpr double kHiddenChildOpacity = 0.5;
inline constexpr int kChildHeaderHeight = 14;
inline constexpr double kChildHeaderIcon = 11;
inline constexpr double kChildHeaderGap = 4;
inline constexpr double kChildLabelSize = 9;

// The empty group without tree controls.
inline constexpr int kEmptyBoxHeight = 40;
inline constexpr double kEmptyBoxRadius = 9;
inline constexpr double kEmptyTextSize = 12;

// The space between a group's layout and its add-block bar.
inline constexpr int kBarGap = 6;

// The toggle.
inline constexpr int kToggleIndent = 26;
inline constexpr int kToggleArrowSize = 22;
inline constexpr double kToggleArrowIcon = 20;
inline constexpr double kToggleArrowHoverFill = 0.12;
inline constexpr int kToggleTitleGap = 4;
inline constexpr int kToggleSpacing = 6;
inline constexpr int kToggleChildGap = 6;

}  // namespace nolvex::GroupStyle
