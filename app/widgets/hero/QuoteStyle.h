#pragma once
// The quote tile's and quotes dialog's visual constants.

#include <QSize>

namespace nolvex::QuoteStyle {

inline constexpr const char* kQuoteFamily = "Cinzel";
inline constexpr const char* kJapaneseFamily = "ZenOldMincho";

// Text size F = width ÷ 18, held in 11 … 26.
inline constexpr double kTextSizeDivisor = 18;
inline constexpr double kSmallestTextSize = 11;
inline constexpr double kLargestTextSize = 26;
inline constexpr double kTextLineHeight = 1.4;
inline constexpr double kJapaneseShare = 0.7;
inline constexpr double kJapaneseLineHeight = 1.5;
inline constexpr double kJapaneseOpacity = 0.75;
inline constexpr double kAuthorShare = 0.68;
inline constexpr double kSmallestAuthorSize = 9;
inline constexpr double kLargestAuthorSize = 14;
inline constexpr double kAuthorOpacity = 0.7;
inline constexpr int kTextGap = 6;
inline constexpr int kJapaneseGap = 4;
inline constexpr int kAuthorGap = 4;

// The header row.
inline constexpr double kMarkFromWidth = 165;
inline constexpr double kCaptionsFromWidth = 230;
inline constexpr double kAuthorFromHeight = 120;
inline constexpr int kHeaderHeight = 18;
inline constexpr double kHeaderIconSize = 14;
inline constexpr int kHeaderGap = 4;
inline constexpr double kHeaderOpacity = 0.8;
inline constexpr double kCaptionSize = 10;
inline constexpr double kCaptionLetterSpacing = 0.6;
inline constexpr double kButtonIconSize = 16;
inline constexpr int kButtonSide = 20;
inline constexpr int kTooltipWaitMs = 500;
// Tiles stand this far apart, so a tile of n units draws n × unit − 8 pixels.
inline constexpr int kTileGap = 8;

// The quotes dialog and the editor.
inline constexpr QSize kEditorSize{380, 280};
inline constexpr int kEditorFewestLines = 3;
inline constexpr int kEditorMostLines = 5;
inline constexpr int kEditorFieldGap = 10;
inline constexpr int kDialogContentWidth = 420;
inline constexpr int kDialogHeight = 540;
inline constexpr int kPoolMostHeight = 280;
inline constexpr int kPoolGap = 14;
inline constexpr int kRowGap = 8;
inline constexpr int kRowMarkPx = 18;
inline constexpr int kRowActionPx = 18;
inline constexpr int kRowTextLines = 3;
inline constexpr int kChipGap = 6;

}  // namespace nolvex::QuoteStyle
