/*
 * Groups the numbers by the kind of block that uses them. The table of contents group is read by
 * TableOfContentsEditor.cpp, which keeps its row height of 24 to itself, so the bars and font
 * sizes here have to fit within that height.
 */
#pragma once
// The sizes, opacities and colours of the text block editors: fields, boxes, bars and markers.

#include <QRgb>

namespace nolvex::TextBlockStyle {

// Fields.
inline constexpr double kTitleSize = 15;
inline constexpr double kSubtitleLineHeight = 1.3;
inline constexpr double kTextLineHeight = 1.5;
inline constexpr double kLineSize = 13;
inline constexpr double kCodeLanguageSize = 11;
inline constexpr double kCodeSize = 12;
inline constexpr double kCodeLineHeight = 1.45;
inline constexpr double kQuoteSize = 13;
inline constexpr double kQuoteLineHeight = 1.45;
inline constexpr double kQuoteSourceSize = 11;

// Checklist boxes.
inline constexpr int kCheckBox = 15;
inline constexpr double kCheckRadius = 4;
inline constexpr double kCheckBorder = 1.3;
inline constexpr double kCheckMark = 11;
inline constexpr int kCheckGap = 7;
inline constexpr double kRemoveMark = 12;

// List markers.
inline constexpr int kMarkerColumn = 20;
inline constexpr double kLinkIcon = 13;
inline constexpr double kBulletDot = 4;
inline constexpr double kNumberSize = 12;

// The code box.
inline constexpr double kBoxRadius = 8;
inline constexpr int kCodeHeader = 26;
inline constexpr double kCodeIcon = 12;
// In milliseconds, so 2 seconds.
inline constexpr int kCodeCopiedMs = 2000;
inline constexpr int kBoxPadding = 10;

// The callout and the quote.
inline constexpr double kCalloutFill = 0.08;
inline constexpr double kCalloutBorder = 0.22;
inline constexpr double kCalloutBar = 3.5;
inline constexpr double kCalloutIcon = 15;
inline constexpr int kCalloutGap = 8;
inline constexpr double kQuoteBar = 3;
inline constexpr double kQuoteBarAlpha = 0.75;

// The divider and the spacer.
inline constexpr int kDividerGap = 6;
inline constexpr double kSpacerLineAlpha = 0.60;

// The table of contents.
inline constexpr int kContentsIndent = 12;
// The bar's width; its height depends on the level and comes from the two bar constants below.
inline constexpr double kContentsBar = 3;
inline constexpr double kContentsBarRadius = 2;
inline constexpr int kContentsTopBar = 13;
// Lower than the top bar, yet centred in the same row height: 10 of 24 leaves 7 above and below.
inline constexpr int kContentsDeepBar = 10;
// Opacity of the accent colour, twice that of deeper entries.
inline constexpr double kContentsTopAlpha = 0.80;
inline constexpr double kContentsDeepAlpha = 0.40;
inline constexpr int kContentsGap = 8;
inline constexpr double kContentsTopSize = 13;
inline constexpr double kContentsDeepSize = 12;
// The placeholder's font size; its line has to fit the height of 22 set in the editor.
inline constexpr double kContentsEmptySize = 12;

}  // namespace nolvex::TextBlockStyle
