/*
 * Holds the fixed looks and timings that the page block widgets share, so that related states can
 * be tuned side by side. Values named as fills or alphas are fractions between 0 and 1. The
 * durations are typed as milliseconds, so a bare number cannot be passed for one by mistake.
 * KindTile, for instance, takes its size, hover strengths and animation time from the tile group.
 */
#pragma once
// The sizes, opacities and durations of the page blocks editor's cards, slots, chip and bar.

#include <chrono>

namespace nolvex::PageBlockStyle {

using std::chrono::milliseconds;

// Cards.
inline constexpr double kCardRadius = 10;
inline constexpr double kCardPadding = 8;
// The three fills rise from hidden through idle to active: 0.25, 0.48, 0.68. Keep that order, or
// the states stop reading as steps.
inline constexpr double kCardHiddenFill = 0.25;
inline constexpr double kCardActiveFill = 0.68;
inline constexpr double kCardIdleFill = 0.48;
inline constexpr double kCardSelectedBorder = 1.5;
inline constexpr double kCardBorder = 1;
inline constexpr double kHiddenEditorOpacity = 0.45;
inline constexpr milliseconds kCardSpan{110};

// The card header.
inline constexpr int kHeaderHeight = 15;
inline constexpr double kHeaderIcon = 12;
inline constexpr double kHandleGap = 2;
inline constexpr double kIconGap = 5;
inline constexpr double kHeaderLabelSize = 10;
inline constexpr double kHeaderSmallSize = 8.5;
inline constexpr double kHeaderLetterSpacing = 0.5;
inline constexpr double kNotInPdfGap = 6;
// Handle and label each have a stronger and a weaker value; the stronger one must stay the larger
// for the state to show.
inline constexpr double kHandleSelectedAlpha = 0.85;
inline constexpr double kHandleIdleAlpha = 0.70;
inline constexpr double kLabelHoverAlpha = 0.95;
inline constexpr double kLabelIdleAlpha = 0.72;
inline constexpr double kNotInPdfAlpha = 0.80;
inline constexpr double kHintAlpha = 0.70;
inline constexpr double kHintFadeWidth = 18;
inline constexpr double kDraggingHeaderOpacity = 0.35;
// Slightly longer than the 110 used by the other spans here.
inline constexpr milliseconds kHintSpan{120};

// The drag chip.
inline constexpr int kChipMaxWidth = 260;
inline constexpr double kChipBorder = 1.4;
inline constexpr double kChipRadius = 10;
inline constexpr int kChipPaddingX = 12;
inline constexpr int kChipPaddingY = 8;
inline constexpr int kChipShadow = 6;
inline constexpr double kChipIcon = 14;
inline constexpr double kChipLabelSize = 12;

// Drop slots.
inline constexpr int kTopLevelSlot = 4;
inline constexpr int kHorizontalSlotWidth = 28;
inline constexpr double kSlotBar = 3;
inline constexpr double kSlotBoxBorderHover = 0.60;
inline constexpr double kSlotBoxFillHover = 0.08;
inline constexpr int kSlotBoxHeight = 44;
inline constexpr milliseconds kSlotSpan{110};

// The add-block bar and its tiles.
inline constexpr double kBarRadius = 12;
inline constexpr int kBarPadding = 10;
// A minimum for KindTile, which grows wider when its label needs more room.
inline constexpr int kTileWidth = 84;
// Tied to the icon size: KindTile gives its label the height minus the icon minus 18, now 20. A
// larger icon or a lower tile takes that space from the label.
inline constexpr int kTileHeight = 58;
inline constexpr int kTileSpacing = 6;
// A double, so centring keeps half pixels: in a tile 85 wide the icon starts at 32.5.
inline constexpr double kTileIcon = 20;
inline constexpr double kTileLabelSize = 10.5;
inline constexpr double kTileRadius = 9;
// The strengths at full hover; KindTile scales the fill by its hover value and blends the border
// towards the accent at 0.55.
inline constexpr double kTileHoverFill = 0.14;
inline constexpr double kTileHoverBorder = 0.55;
// Applied to the whole tile, so its surface, border, icon and label fade together.
inline constexpr double kTilePlacedAlpha = 0.35;
inline constexpr double kHeadingSize = 9.5;
inline constexpr int kSizeFieldWidth = 74;
inline constexpr milliseconds kTileSpan{110};

// The ghost button, compact and normal.
inline constexpr double kGhostIconCompact = 13;
// Each compact value has a normal partner below; the gap, radius and hover values are given once
// for both.
inline constexpr double kGhostLabelCompact = 11;
inline constexpr int kGhostPadXCompact = 7;
inline constexpr int kGhostPadYCompact = 4;
inline constexpr double kGhostIcon = 15;
inline constexpr double kGhostLabel = 12.5;
inline constexpr int kGhostPadX = 11;
inline constexpr int kGhostPadY = 9;
inline constexpr int kGhostGap = 6;
inline constexpr double kGhostRadius = 9;
inline constexpr double kGhostHoverFill = 0.12;
inline constexpr double kGhostHoverBorder = 0.50;
inline constexpr milliseconds kGhostSpan{110};

// The section.
inline constexpr int kSectionSpacing = 0;
inline constexpr double kNoticeSize = 12;

}  // namespace nolvex::PageBlockStyle
