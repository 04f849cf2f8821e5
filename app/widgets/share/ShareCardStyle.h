/*
 * Holds fixed sizes, gaps, font sizes and ratios as compile-time constants, with no logic of its
 * own, so the widgets that include it lay themselves out from one set of numbers.
 */
#pragma once
// Sizes of the share and recap sheets' controls.

namespace nolvex::ShareCardStyle {

inline constexpr int kSwatchSide = 30;
// Half of kSwatchSide, which leaves 7.5 on each side when the icon is centred.
inline constexpr int kSwatchIcon = 15;
inline constexpr double kSwatchRadius = 8;
inline constexpr int kSwatchGap = 8;
inline constexpr int kCaptionGap = 4;
inline constexpr int kCaptionSize = 11;
// An alpha from 0 to 1, not a byte: 0.16 is about 41 of 255.
inline constexpr double kSelectedFillAlpha = 0.16;

// The share and recap sheets.
inline constexpr int kSheetWidth = 420;
inline constexpr int kFlexSheetHeight = 900;
inline constexpr int kRecapSheetHeight = 1000;
// Handed to the DialogLayer beside the sheet's width and height, as a fraction and not in pixels.
inline constexpr double kSheetHeightShare = 0.9;
inline constexpr int kSheetPadding = 18;
inline constexpr int kSheetGap = 12;
inline constexpr double kSheetRadius = 16;
inline constexpr int kSheetTitlePx = 17;
inline constexpr int kSheetClosePx = 18;
inline constexpr int kSheetMarkLabelPx = 12;
inline constexpr int kSheetSwitchWidth = 36;
inline constexpr int kSheetSwitchHeight = 20;
inline constexpr int kSaveHeight = 40;
inline constexpr int kSaveSpinner = 14;
inline constexpr int kSaveTextPx = 14;

// The recap sheet's controls.
inline constexpr int kRecapLoadingHeight = 300;
inline constexpr int kRecapChipPx = 12;
inline constexpr int kRecapLayoutPx = 13;
inline constexpr int kRecapArrowPx = 22;
inline constexpr int kRecapSpinnerSide = 24;

// The highlight picker.
inline constexpr int kHighlightWidth = 380;
inline constexpr int kHighlightHeight = 520;
inline constexpr double kHighlightHeightShare = 0.7;
inline constexpr int kHighlightTitlePx = 15;
inline constexpr int kHighlightHintPx = 12;
inline constexpr int kHighlightRowPx = 13;
inline constexpr int kHighlightPadding = 18;

}  // namespace nolvex::ShareCardStyle
