#pragma once
// How every tooltip of the planner looks and how long the pointer rests before it shows.

namespace nolvex::TooltipLook {

inline constexpr int kPaddingX = 8;
inline constexpr int kPaddingY = 5;
inline constexpr double kRadius = 6;
inline constexpr int kBorderWidth = 1;
inline constexpr int kTextPx = 11;
// Longer texts wrap at this width.
inline constexpr int kMaxTextWidth = 320;
// The bubble's top-left corner from the pointer's tip, clear of the cursor's arrow.
inline constexpr int kPointerOffsetX = 2;
inline constexpr int kPointerOffsetY = 16;

// The wait of every tooltip that sets none of its own.
inline constexpr int kWaitMs = 600;
// The wait of the small controls of the toolbar and the inspector.
inline constexpr int kQuickWaitMs = 400;
// While a tooltip shows, the next control's follows after this short pause.
inline constexpr int kSwitchWaitMs = 40;

}  // namespace nolvex::TooltipLook
