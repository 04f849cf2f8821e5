/*
 * Compile-time numbers that widget code reads by name, so that sizes, opacities and timings change
 * in one place. IconTile draws itself wholly from the icon tile group, and PendingTilePlaceholder
 * takes the glass padding off its size hint. The header holds no state and calls nothing. Being
 * inline constexpr, each name is one entity across the program and its value is built into the
 * code that uses it, so an edit takes effect once the including files are rebuilt.
 */
#pragma once
// The dashboard's visual constants in one place: glass, pills, the star ladder, icon tiles,
// placed tiles, the alignment grid and the dock.

#include <QRgb>

namespace nolvex::HeroStyle {

// Glass of a tile frame.
inline constexpr double kGlassRadius = 12;
inline constexpr double kGlassBlur = 6;
inline constexpr double kGlassTopOpacity = 0.7;
inline constexpr double kGlassMiddleFactor = 0.92;
inline constexpr double kGlassMiddleAt = 0.62;
inline constexpr double kGlassBottomOpacity = 0.4;
inline constexpr double kGlassBorderOpacity = 0.14;
// PendingTilePlaceholder subtracts this and kGlassPadY twice each in its size hint, 24 across and
// 20 down, so a change here also changes the size it asks for.
inline constexpr int kGlassPadX = 12;
inline constexpr int kGlassPadY = 10;

// A pill's own glass, when it stands on no other.
inline constexpr int kPillWidth = 128;
inline constexpr int kPillHeight = 66;
inline constexpr double kPillBlur = 4.5;
inline constexpr double kPillBorderOpacity = 0.16;
// A box of 128 × 66 with 10 off each side and 7 off top and bottom keeps 108 × 52 for its
// contents; check that room before raising either padding.
inline constexpr int kPillPadX = 10;
inline constexpr int kPillPadY = 7;
inline constexpr double kPillShadowOpacity = 0.15;
inline constexpr double kPillShadowDown = 3;
inline constexpr double kPillShadowSigma = 5;
inline constexpr int kPillShadowMargin = 12;

// The pill's contents.
inline constexpr double kLabelIconSize = 11;
inline constexpr double kLabelTextSize = 10;
inline constexpr int kLabelGap = 4;
inline constexpr double kLabelLetterSpacing = 0.6;
inline constexpr double kLabelOpacity = 0.8;
inline constexpr double kFigureSize = 17;
inline constexpr int kFigureGap = 3;
inline constexpr double kCaptionSize = 10;
inline constexpr double kCaptionOpacity = 0.7;
inline constexpr int kCaptionGap = 2;
inline constexpr int kBarGap = 5;
inline constexpr double kBarHeight = 3;
inline constexpr double kBarRadius = 2;
inline constexpr double kBarOpacity = 0.9;
inline constexpr double kTrackOpacity = 0.18;

// The timer pill's round buttons.
inline constexpr double kTimerButtonSize = 18;
inline constexpr double kTimerButtonIconSize = 12;
inline constexpr double kTimerButtonFillOpacity = 0.2;
inline constexpr double kTimerButtonReach = 14;
inline constexpr int kTimerButtonGapBefore = 6;
inline constexpr int kTimerButtonGap = 4;

// Stat tiles.
inline constexpr QRgb kWarningColor = 0xFFFFB4A2;
// QRgb reads as 0xAARRGGBB, so the leading FF makes this colour and the one above fully opaque.
inline constexpr QRgb kRatingStarColor = 0xFFFFD66B;
inline constexpr int kLastFinishedWidth = 168;
inline constexpr double kLastFinishedTitleSize = 13;
inline constexpr int kShowUpWidth = 204;
inline constexpr int kShowUpStarsSide = 44;
inline constexpr int kShowUpGap = 6;

// Icon tiles.
inline constexpr int kIconTileSide = 52;
// IconTile rounds its fill and its border with this one radius, as a single rounded rectangle.
inline constexpr double kIconTileRadius = 14;
// A share from 0 to 1, laid on the theme's focus colour. The border, fill and glyph of an icon
// tile all take that same colour and differ only in this share: 0.18, 0.10 and 0.9.
inline constexpr double kIconTileFillOpacity = 0.10;
inline constexpr double kIconTileBorderOpacity = 0.18;
// The glyph, the gap and the value's text height must fit together in the 52 pixel side: 16 + 3
// leaves 33 for the text line.
inline constexpr double kIconTileGlyphSize = 16;
inline constexpr double kIconTileGlyphOpacity = 0.9;
// IconTile casts this to int before setting the font, so a fraction is cut off: 11.9 would still
// give 11.
inline constexpr double kIconTileValueSize = 11;
inline constexpr int kIconTileValueGap = 3;
// Milliseconds, handed to the tooltip helper when an IconTile is built; tiles that already exist
// keep the wait they were given.
inline constexpr int kTooltipWaitMs = 500;

// Placed tiles.
inline constexpr double kSelectedBorderWidth = 1.5;
inline constexpr double kSelectedBorderOpacity = 0.85;
// A factor, not a size: 200 pixels become 208.
inline constexpr double kCarriedScale = 1.04;
inline constexpr int kCarriedScaleMs = 140;
inline constexpr double kCarriedShadowOpacity = 0.35;
inline constexpr double kCarriedShadowDown = 6;
inline constexpr double kCarriedShadowBlur = 18;
inline constexpr double kControlSide = 18;
inline constexpr double kControlInset = 3;
inline constexpr double kControlIconSize = 12;
inline constexpr double kControlFillOpacity = 0.55;
inline constexpr int kControlFadeMs = 120;
inline constexpr int kGripThickness = 10;
inline constexpr int kGripCornerClear = 12;
inline constexpr int kGripCorner = 20;
inline constexpr int kResizableMinWidth = 128;
inline constexpr int kResizableMinHeight = 140;
inline constexpr int kLongPressMs = 500;
inline constexpr int kRevealMs = 240;
inline constexpr int kRevealRetries = 12;

// The alignment grid painted while a tile is carried.
inline constexpr int kGridStep = 20;
// Counted in steps rather than pixels: five steps of 20 span 100, so changing kGridStep alone also
// moves this distance.
inline constexpr int kGridMajorEvery = 5;
inline constexpr double kGridMajorOpacity = 0.085;
inline constexpr double kGridMajorWidth = 0.9;
// Less than half of the 0.085 above, and paired with a thinner width, which keeps the two weights
// of line apart.
inline constexpr double kGridMinorOpacity = 0.035;
inline constexpr double kGridMinorWidth = 0.7;

// The dock.
inline constexpr double kDockRadius = 14;
inline constexpr double kDockBlur = 14;
inline constexpr double kDockBorderOpacity = 0.16;
inline constexpr int kDockPadX = 8;
inline constexpr int kDockPadY = 6;
inline constexpr int kDockSpaceAbove = 6;
inline constexpr int kDockButtonSide = 34;
inline constexpr double kDockButtonRadius = 10;
// A side of 34 with 3 on both sides takes up 40.
inline constexpr int kDockButtonMargin = 3;
inline constexpr double kDockGlyphSize = 16;
inline constexpr double kDockGlyphOpacity = 0.95;
inline constexpr double kDockFillOpacity = 0.12;
inline constexpr double kDockHoverFillOpacity = 0.22;
// A side of 34 at this factor comes to about 40.1, almost exactly the 40 of the button with its
// margins; weigh the three values together when changing one.
inline constexpr double kDockHoverScale = 1.18;
inline constexpr int kDockHoverMs = 130;

// List and chart tiles.
inline constexpr int kSummaryWidth = 280;
inline constexpr double kSummaryIconSize = 13;
inline constexpr double kSummaryIconOpacity = 0.75;
inline constexpr int kSummaryIconGap = 6;
inline constexpr double kSummaryTitleSize = 11;
inline constexpr double kSummaryTitleSpacing = 0.4;
inline constexpr double kSummaryTitleOpacity = 0.85;
inline constexpr int kSummaryListGap = 5;
inline constexpr int kSummaryChartGap = 6;
inline constexpr int kSummaryRowGap = 3;
inline constexpr double kSummaryRowTitleSize = 12;
inline constexpr int kSummaryDetailGap = 8;
inline constexpr double kSummaryDetailSize = 10;
inline constexpr double kSummaryFaintOpacity = 0.6;
inline constexpr double kSummaryEmptySize = 11;
// A multiple of the text size, not pixels: 11 × 1.4 gives 15.4.
inline constexpr double kSummaryEmptyLineHeight = 1.4;

// Opener tiles.
inline constexpr int kOpenerPadX = 12;
inline constexpr int kOpenerPadY = 10;
inline constexpr double kOpenerIconSize = 16;
inline constexpr double kOpenerIconOpacity = 0.85;
inline constexpr int kOpenerIconGap = 9;
inline constexpr double kOpenerTitleSize = 12;
inline constexpr double kOpenerTitleOpacity = 0.92;
inline constexpr double kOpenerCaptionSize = 10;
inline constexpr double kOpenerCaptionOpacity = 0.6;

// The day brief.
inline constexpr int kBriefRotateMs = 7000;
// A fade of 420 ms takes 6% of the 7000 ms above; it has to stay well below that for a line to
// rest between changes.
inline constexpr int kBriefFadeMs = 420;
inline constexpr double kBriefEdgeWidth = 2.5;
inline constexpr double kBriefFillOpacity = 0.10;
inline constexpr double kBriefRadius = 10;
inline constexpr int kBriefPadX = 12;
inline constexpr int kBriefPadY = 9;
inline constexpr double kBriefHeadingSize = 8.5;
inline constexpr double kBriefHeadingSpacing = 0.9;
inline constexpr double kBriefDotSize = 3.5;
inline constexpr double kBriefDotGap = 3;
inline constexpr double kBriefDotShownOpacity = 0.75;
inline constexpr double kBriefDotOpacity = 0.25;
inline constexpr double kBriefLineSize = 15;
inline constexpr double kBriefDetailSize = 11;
inline constexpr double kBriefDetailOpacity = 0.62;
inline constexpr int kBriefLineGap = 2;
inline constexpr int kNowNextWidth = 560;
inline constexpr int kNowNextGap = 10;
inline constexpr QRgb kBriefOverdueColor = 0xFFEF6B7E;
inline constexpr QRgb kBriefNowColor = 0xFF8BE28B;
inline constexpr QRgb kBriefBigOneColor = 0xFFF5C069;
inline constexpr QRgb kBriefUpNextColor = 0xFF9BC4FF;
inline constexpr QRgb kBriefFreeColor = 0xFF9BE8DE;
// The one colour of this group that is not opaque: its alpha of B3 is 179 of 255, so it is white
// at about 70% and takes on some of what lies under it.
inline constexpr QRgb kBriefOtherColor = 0xB3FFFFFF;

// The writing tiles' small buttons.
inline constexpr double kSmallButtonIconSize = 14;
inline constexpr double kSmallButtonPad = 3;
inline constexpr double kSmallButtonIconOpacity = 0.8;
inline constexpr double kSmallButtonFillOpacity = 0.14;
// Separate from kTooltipWaitMs, which is 500; changing one leaves the other alone.
inline constexpr int kSmallButtonTooltipMs = 400;
// Equal to kBriefBigOneColor today but defined on its own, so a change to either does not carry
// over.
inline constexpr QRgb kBadgeColor = 0xFFF5C069;

}  // namespace nolvex::HeroStyle
