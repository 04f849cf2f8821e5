#pragma once
// The sizes, opacities and durations shared by the palette shell and every quick sheet.

namespace nolvex::PaletteMetrics {

inline constexpr int kCardMaxWidth = 560;
inline constexpr int kCardMaxHeight = 460;
// Where the card sits vertically: -1 is the window's top edge, 0 its centre.
inline constexpr double kCardAlignY = -0.62;
inline constexpr double kCardRadius = 14;
inline constexpr double kShadowOpacity = 0.45;
inline constexpr double kShadowOffsetY = 16;
inline constexpr double kShadowBlur = 40;
inline constexpr double kBackdropOpacity = 0.38;
inline constexpr int kScrollMs = 90;
inline constexpr int kFieldTextPx = 15;
inline constexpr int kFieldIconPx = 18;
inline constexpr int kFooterTextPx = 11;
inline constexpr int kEmptyTextPx = 13;

}  // namespace nolvex::PaletteMetrics
