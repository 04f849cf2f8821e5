#pragma once
// The visual constants of the inspector's header, in one place.

namespace nolvex::HeaderStyle {

inline constexpr int kPaddingH = 12;
inline constexpr int kPaddingV = 8;
inline constexpr int kGroupSpacing = 8;
inline constexpr int kRowSpacing = 6;
inline constexpr int kColorBarWidth = 4;
inline constexpr int kColorBarHeight = 22;
inline constexpr int kIconButtonSize = 30;
inline constexpr int kIconGlyphSize = 18;
// The title's size before the text scale.
inline constexpr int kTitlePx = 20;
inline constexpr int kNavigatorMinWidth = 160;
// The title gives way first, so that the one-row form with all its buttons fits in 600 px.
inline constexpr int kTitleMinWidth = 32;
// The logged-time button: its total beside the icon, and the wait before its tooltip.
inline constexpr int kTimeLogTextPx = 12;
inline constexpr int kTimeLogPaddingH = 6;
inline constexpr int kTimeLogGap = 4;
inline constexpr int kTimeLogTooltipWaitMs = 400;

}  // namespace nolvex::HeaderStyle
