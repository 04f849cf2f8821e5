/*
 * Compile-time sizes, opacities and two colours for drawing checklist steps; nothing here runs or
 * holds state. Each constant is inline, so including the header from several sources still gives
 * one definition.
 */
#pragma once
// The checklist editor's visual constants, in one place.

#include <QRgb>

namespace nolvex::ChecklistStyle {

// The header: a thin progress bar, the count and the two snippet buttons.
inline constexpr int kColumnSpacing = 4;
// Equal to kSnippetButtonSize, 24 and 24, so a lower header would no longer hold the buttons.
inline constexpr int kHeaderHeight = 24;
inline constexpr int kHeaderSpacing = 8;
inline constexpr int kBarHeight = 4;
inline constexpr double kBarTrackAlpha = 0.18;
inline constexpr int kCountPx = 11;
inline constexpr int kSnippetButtonSize = 24;
inline constexpr int kSnippetIconPx = 16;
inline constexpr double kDimmedAlpha = 0.35;
inline constexpr double kButtonHoverAlpha = 0.12;

// The saving and inserting area.
inline constexpr int kNameFieldPx = 13;
inline constexpr int kNoSnippetsPx = 12;
inline constexpr int kSnippetChipSpacing = 6;

// A step row.
inline constexpr int kRowHeight = 30;
inline constexpr double kRowRadius = 6;
inline constexpr double kRowHoverAlpha = 0.06;
inline constexpr int kRowPaddingH = 4;
inline constexpr int kRowSpacing = 6;
inline constexpr int kSubStepIndent = 22;
inline constexpr int kDashWidth = 8;
inline constexpr int kTickSize = 18;
inline constexpr int kSubStepTickSize = 15;
inline constexpr double kTickRadius = 4;
inline constexpr double kTickBorderWidth = 1.5;
inline constexpr double kDashWidthPx = 1.2;
// QRgb is laid out as 0xAARRGGBB: alpha FF is opaque, and 14, 13, 12 make red 20, green 19 and
// blue 18, nearly black.
inline constexpr QRgb kCheckOnLightAccent = 0xFF141312;
// Red 250, green 248 and blue 245 at full alpha, nearly white.
inline constexpr QRgb kCheckOnDarkAccent = 0xFFFAF8F5;
inline constexpr double kCheckLuminanceLimit = 0.5;
inline constexpr int kTextPx = 13;

// The small actions of a row.
inline constexpr int kMiniActionSize = 22;
// Inside kMiniActionSize a centred icon keeps (22 - 15) / 2 = 3.5 pixels on each side.
inline constexpr int kMiniIconPx = 15;
inline constexpr int kChipPx = 11;
inline constexpr int kChipPaddingH = 6;
inline constexpr int kChipHeight = 20;
inline constexpr double kChipFillAlpha = 0.14;
inline constexpr double kChipHoverAlpha = 0.22;
inline constexpr double kIdleIconAlpha = 0.55;
inline constexpr int kEffortSize = 18;
inline constexpr int kEffortPx = 10;
inline constexpr double kEffortFillAlpha = 0.16;
inline constexpr double kEffortRingWidth = 1.2;
inline constexpr int kTooltipWaitMs = 400;

// The add row.
inline constexpr int kAddRowHeight = 34;
inline constexpr double kAddRowRadius = 8;
inline constexpr int kAddIconPx = 16;
inline constexpr double kAddRowBorder = 1.0;
inline constexpr double kAddRowFocusedBorder = 1.5;

}  // namespace nolvex::ChecklistStyle
