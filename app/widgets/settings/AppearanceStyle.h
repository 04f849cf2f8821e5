#pragma once
// Sizes, gaps and timings of the appearance and focus-and-sound sections of the settings panel.

#include <chrono>

namespace nolvex::AppearanceStyle {

// Gaps between the blocks of a section, top to bottom.
inline constexpr int kCaptionGap = 8;
inline constexpr int kFirstGroupGap = 18;
inline constexpr int kGroupGap = 16;
inline constexpr int kRowGap = 14;

// Font cards.
inline constexpr int kFontCardWidth = 92;
inline constexpr int kFontCardHeight = 62;
inline constexpr int kFontCardPreviewSize = 22;
inline constexpr int kFontCardLabelSize = 11;
inline constexpr double kFontCardRadius = 10;
inline constexpr int kFontCardPadding = 6;
inline constexpr int kPickerGap = 8;
inline constexpr double kSelectedBorder = 1.5;
inline constexpr double kSelectedFillAlpha = 0.14;
inline constexpr double kSubtleBorderAlpha = 0.6;
inline constexpr std::chrono::milliseconds kSelectionFade{160};

// App icons.
inline constexpr int kIconPictureSize = 52;
inline constexpr int kIconFrameBorder = 2;
inline constexpr int kIconFramePadding = 2;
inline constexpr double kIconPictureRadius = 12;
inline constexpr int kIconGap = 10;
inline constexpr int kIconNoteGap = 6;

// Writing sizes and the time format tiles.
inline constexpr int kWritingRowGap = 10;
inline constexpr int kSizeTileWidth = 34;
inline constexpr int kSizeTileHeight = 30;
inline constexpr double kTileRadius = 8;
inline constexpr int kFormatTileWidth = 40;
inline constexpr int kFormatTileHeight = 26;
inline constexpr int kFormatTileGap = 6;
inline constexpr double kFormatFillAlpha = 0.18;
inline constexpr int kRowTitleSize = 13;
inline constexpr int kRowSubtitleSize = 11;

}  // namespace nolvex::AppearanceStyle
