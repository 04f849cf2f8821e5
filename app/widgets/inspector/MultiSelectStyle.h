#pragma once
// Visual constants of the multi-select summary and its save dialog.

namespace nolvex::MultiSelectStyle {

inline constexpr int kPadding = 16;
inline constexpr int kSpacing = 10;
inline constexpr int kHeaderPx = 17;
inline constexpr int kHintPx = 12;
inline constexpr int kCaptionGap = 6;

// "Save selection".
inline constexpr int kChipHeight = 30;
inline constexpr double kChipRadius = 8;
inline constexpr int kChipIconPx = 14;
inline constexpr int kChipTextPx = 13;
inline constexpr int kChipPaddingH = 10;
inline constexpr int kChipGap = 6;

// A selected task's line.
inline constexpr int kDotSize = 8;
inline constexpr int kRowPaddingV = 4;
inline constexpr int kRowSpacing = 8;
inline constexpr int kRowTitlePx = 13;
inline constexpr int kRowTimePx = 12;
inline constexpr int kRowIconPx = 14;

inline constexpr int kDialogWidth = 320;

}  // namespace nolvex::MultiSelectStyle
