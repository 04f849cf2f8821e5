#pragma once
// Sizes of the share and recap sheets' controls.

namespace nolvex::ShareCardStyle {

inline constexpr int kSwatchSide = 30;
inline constexpr int kSwatchIcon = 15;
inline constexpr double kSwatchRadius = 8;
inline constexpr int kSwatchGap = 8;
inline constexpr int kCaptionGap = 4;
inline constexpr int kCaptionSize = 11;
inline constexpr double kSelectedFillAlpha = 0.16;

}  // namespace nolvex::ShareCardStyle
