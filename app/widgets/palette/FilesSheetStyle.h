/*
 * Holds compile-time constants, inline so that the files including them share one definition.
 */
#pragma once
// The sizes of the files sheet and the file viewer.

namespace nolvex::FilesSheetStyle {

inline constexpr int kSearchIconPx = 18;
// Height of the empty widget that stands in for the rows during a read.
inline constexpr int kLoadingHeight = 120;
// Goes to QFont::setPixelSize, which needs a value above zero.
inline constexpr int kMessagePx = 13;
inline constexpr double kMessageLineHeight = 1.45;
inline constexpr int kTrayMaxHeight = 140;
inline constexpr int kTrayDotPx = 8;
inline constexpr int kTrayRowHeight = 30;
inline constexpr int kRowIconPx = 18;
inline constexpr int kRowTitlePx = 13;
inline constexpr int kRowSubtitlePx = 11;
inline constexpr int kRowHeight = 48;
inline constexpr int kRowButtonPx = 16;
inline constexpr int kChipGap = 6;
inline constexpr int kChipHeight = 24;
// Counted above and below the chips, both in the chip line's margins and in the scrolling row's
// fixed height: 24 + 2 * 8 = 40.
inline constexpr int kChipRowPadY = 8;

inline constexpr int kViewerHeight = 420;
inline constexpr int kViewerNamePx = 15;
inline constexpr int kViewerNameGap = 10;
inline constexpr int kViewerNotePx = 13;
inline constexpr double kViewerNoteLineHeight = 1.5;
inline constexpr int kViewerNotePad = 24;
inline constexpr int kViewerTextPx = 12;
inline constexpr double kViewerTextLineHeight = 1.45;
inline constexpr int kViewerPdfCaptionPx = 11;
inline constexpr int kViewerPdfCaptionGap = 8;
inline constexpr int kViewerPdfTextPx = 13;
inline constexpr double kViewerPdfLineHeight = 1.5;
inline constexpr double kViewerMaxZoom = 6;
inline constexpr int kViewerPlayButtonPx = 56;

}  // namespace nolvex::FilesSheetStyle
