#pragma once
// The visual constants of the views of a task's past: the version sheet and the history pocket.

#include <QSize>

namespace nolvex::HistoryStyle {

// The version sheet.
inline constexpr QSize kSheetSize{440, 460};
inline constexpr double kSheetRadius = 12;
inline constexpr int kSheetIconPx = 18;
inline constexpr int kSheetTitlePx = 15;
inline constexpr int kRowPaddingV = 10;
inline constexpr int kRowTimePx = 12;
inline constexpr int kRowNotePx = 11;
inline constexpr int kRowTextPx = 13;
inline constexpr int kRowTextLines = 3;
inline constexpr int kRowGap = 8;
inline constexpr int kRowLineSpacing = 4;
inline constexpr int kSheetIconGap = 8;
inline constexpr int kEmptySideMargin = 20;
inline constexpr int kPutBackMs = 4000;

// The history pocket and its log.
inline constexpr int kPocketHeaderHeight = 26;
inline constexpr int kPocketSpacing = 4;
inline constexpr int kPocketHeaderSpacing = 6;
inline constexpr int kChevronPx = 16;
inline constexpr int kCaptionPx = 10;
inline constexpr double kCaptionLetterSpacing = 0.6;
inline constexpr int kCountPx = 10;
inline constexpr int kLogPx = 11;
inline constexpr int kLogIndent = 22;
inline constexpr int kLogPadding = 8;
inline constexpr double kLogRadius = 6;
inline constexpr int kLogLineSpacing = 2;

}  // namespace nolvex::HistoryStyle
