#pragma once
// Visual constants of the collection table and its form dialog, in one place.

namespace nolvex::CollectionStyle {

// The table's columns: the first (open control and title) and every other one.
inline constexpr int kFirstColumnWidth = 190;
inline constexpr int kFieldColumnWidth = 130;
inline constexpr int kOpenControlWidth = 24;
inline constexpr int kOpenIconPx = 14;
// The table's content is at least this share of the window's width.
inline constexpr double kMinimumWindowShare = 0.3;
// Room kept free at the end of a cell so a cut text never touches its neighbour.
inline constexpr int kCellPaddingEnd = 8;

// Lines of the table.
inline constexpr int kHeaderHeight = 30;
inline constexpr int kHeaderNamePx = 10;
inline constexpr double kHeaderLetterSpacing = 0.6;
inline constexpr double kKindLabelAlpha = 0.6;
inline constexpr int kRowHeight = 32;
inline constexpr int kCellPx = 13;
inline constexpr int kRollupHeight = 32;
inline constexpr int kRollupLabelPx = 9;
inline constexpr int kRollupValuePx = 12;
inline constexpr int kRollupGap = 4;
inline constexpr int kEmptyTextPx = 13;
inline constexpr int kEmptyPaddingV = 12;
inline constexpr int kLineWidth = 1;

// The top line and the small actions.
inline constexpr int kTopIconPx = 16;
inline constexpr int kCountPx = 12;
inline constexpr int kActionIconPx = 15;
inline constexpr int kActionTextPx = 12;
inline constexpr int kActionIconGap = 4;
inline constexpr int kActionPaddingH = 6;
inline constexpr int kActionHeight = 26;
inline constexpr double kActionHoverAlpha = 0.1;
inline constexpr double kActionRadius = 6;
inline constexpr int kTopSpacing = 6;

// The form dialog.
inline constexpr int kFormDialogWidth = 440;
inline constexpr int kFormPadding = 18;
inline constexpr int kFormSpacing = 10;
inline constexpr int kFormTextPx = 13;
inline constexpr int kFormCaptionPx = 11;
inline constexpr int kFormHeadingPx = 10;
inline constexpr int kFormTitlePx = 16;
// The least room kept between the dialog and the screen's edges.
inline constexpr int kFormScreenMargin = 48;
inline constexpr int kLinkBoxPadding = 10;
inline constexpr double kLinkBoxRadius = 10;
inline constexpr int kSpinnerSide = 28;
inline constexpr int kSpinnerPaddingV = 24;
// The second line of the "Taking responses" switch starts under its title.
inline constexpr int kSwitchTextIndent = 19;
// The least room a rollup's result keeps for its label.
inline constexpr int kRollupLabelMinimum = 24;
// Text margins of a cell's editor.
inline constexpr int kCellTextMarginStart = 2;

}  // namespace nolvex::CollectionStyle
