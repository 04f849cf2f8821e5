/*
 * Fixes the measures that layout and painting share, as compile-time constants with no state or
 * logic. They hold for a clock at full scale: the overlay adds up the column from them and shrinks
 * the whole to fit, so a larger size or gap here can make everything in a small window smaller.
 */
#pragma once
// The look of the idle clock in numbers: its faces, the frosted tiles, the note chip and the
// control row (logical pixels, weights as CSS numbers, alphas 0..1).

#include <QRgb>
#include <chrono>

namespace nolvex::HeroClockStyle {

// Digits, separators and side texts of the three text faces.
struct RunLook {
  double size;
  int weight;
  // Extra space between characters; a negative value draws them together, as large digits need.
  double letterSpacing;
  double lineHeight;  // of the size; 0 for the font's own
};

// The box is size times line height, here 118 * 0.95 = 112.1 tall. The smaller colon below gets
// 96.9, so equal tops wouldn't give equal baselines.
inline constexpr RunLook kMinimalDigits{118, 300, -3.5, 0.95};
inline constexpr RunLook kMinimalColon{102, 300, -3.5, 0.95};
inline constexpr double kMinimalColonAlpha = 0.5;
inline constexpr double kMinimalColonGap = 6;
// A line height of 0 leaves the box to the font's own height, as for the other small side texts.
inline constexpr RunLook kMinimalSeconds{38, 300, -1, 0};
inline constexpr RunLook kMinimalAmPm{17, 500, 2.6, 0};

inline constexpr RunLook kEditorialDigits{108, 400, 3, 0.96};
inline constexpr RunLook kEditorialColon{88, 400, 3, 0.96};
inline constexpr double kEditorialColonAlpha = 0.62;
inline constexpr double kEditorialColonGap = 10;
inline constexpr RunLook kEditorialSeconds{32, 400, 1.5, 0};
inline constexpr RunLook kEditorialAmPm{17, 400, 3.2, 0};

inline constexpr double kSecondsGap = 10;
inline constexpr double kAmPmGap = 14;

// Hour and minute differ in weight alone, so both boxes are 106.4 tall.
inline constexpr RunLook kStudioHour{112, 700, -4, 0.95};
inline constexpr RunLook kStudioMinute{112, 300, -4, 0.95};
inline constexpr double kStudioMinuteAlpha = 0.92;
inline constexpr double kStudioBarWidth = 1.5;
inline constexpr double kStudioBarHeight = 64;
// More than half the bar's width, so Qt limits it to 0.75 across and the bar's ends come out fully
// rounded.
inline constexpr double kStudioBarRadius = 2;
inline constexpr double kStudioBarGap = 20;
// The alpha at the bar's middle; the painter fades it to nothing at both ends.
inline constexpr double kStudioBarAlpha = 0.85;
inline constexpr double kStudioSideGap = 14;
inline constexpr RunLook kStudioAmPm{15, 600, 2.2, 0};
inline constexpr double kStudioSideSpacing = 6;
inline constexpr RunLook kStudioSeconds{28, 300, 0, 0};
inline constexpr double kStudioSecondsAlpha = 0.85;

// The glass face: frosted split tiles, a colon of two dots.
struct TileLook {
  double width;
  double height;
  double radius;
  // How far down from the tile's top the light fades out; it should stay within the height.
  double sheenHeight;
  double digitSize;
};
inline constexpr TileLook kTile{138, 138, 22, 52, 78};
inline constexpr TileLook kSmallTile{84, 88, 16, 32, 40};
inline constexpr int kTileDigitWeight = 500;
inline constexpr double kTileDigitSpacing = -2;
// The whole blur wanted under the glass, including what the backdrop picture carries already.
inline constexpr double kTileBlurSigma = 16;
inline constexpr double kTileFillAlphaLight = 0.58;
// An opaque colour; the painter combines it with kTileFillAlphaDark.
inline constexpr QRgb kTileFillDark = 0xFF0A0D14;
inline constexpr double kTileFillAlphaDark = 0.44;
inline constexpr double kTileBorderAlphaLight = 0.55;
inline constexpr double kTileBorderAlphaDark = 0.14;
inline constexpr double kTileSheenAlphaLight = 0.36;
inline constexpr double kTileSheenAlphaDark = 0.08;
inline constexpr double kTileSplitHeight = 0.8;
inline constexpr double kTileSplitAlpha = 0.08;
inline constexpr double kTileLabelLeft = 12;
inline constexpr double kTileLabelTop = 10;
inline constexpr RunLook kTileLabel{10, 600, 1.4, 0};
inline constexpr double kTileLabelAlpha = 0.62;
inline constexpr double kDotSide = 5;
inline constexpr double kDotSpacing = 16;
inline constexpr double kDotGap = 12;
inline constexpr double kDotAlphaLight = 0.45;
inline constexpr double kDotAlphaDark = 0.55;
inline constexpr double kSmallTileGap = 10;

// The column under the face.
inline constexpr double kDateMinHeight = 150;
// Both limits are compared with the widget's height before any scaling: up to 149 the face stands
// alone, from 150 the date joins it and from 210 the note may. The note's limit has to stay the
// higher one for that order to hold.
inline constexpr double kNoteMinHeight = 210;
inline constexpr double kMarginX = 28;
inline constexpr double kMarginY = 24;
// Used below kNoteMinHeight, where a low clock has less height to spare.
inline constexpr double kMarginYShort = 14;
inline constexpr double kDateGap = 16;
inline constexpr double kDateGapEditorial = 14;
inline constexpr double kRuleWidth = 44;
inline constexpr double kRuleHeight = 1;
inline constexpr double kRuleAlpha = 0.65;
// With the editorial gap and the rule this puts the date 14 + 1 + 11 = 26 under the face, against
// 16 for the other faces.
inline constexpr double kRuleGap = 11;
inline constexpr RunLook kDate{11, 500, 3.2, 0};
inline constexpr RunLook kDateEditorial{11.5, 400, 3.8, 0};
inline constexpr double kNoteGap = 12;

// The note chip.
inline constexpr double kChipRadius = 16;
inline constexpr double kChipPadX = 12;
inline constexpr double kChipPadY = 5;
inline constexpr double kChipFillAlphaLight = 0.52;
inline constexpr double kChipFillAlphaDark = 0.3;
// The painter moves the outline in by 0.4, half of this width, to keep it within the chip; the two
// change together.
inline constexpr double kChipBorder = 0.8;
inline constexpr double kChipBorderFocusAlpha = 0.55;
inline constexpr double kChipBorderAlphaLight = 0.45;
inline constexpr double kChipBorderAlphaDark = 0.12;
// Also the least height of the chip's content, so no chip is lower than 5 + 12 + 5 = 22.
inline constexpr double kChipIcon = 12;
inline constexpr double kChipIconGap = 6;
inline constexpr RunLook kChipText{12, 500, 0.2, 0};
inline constexpr double kChipTextAlpha = 0.92;

// The scrim over the backdrop: centre and edge alphas.
inline constexpr double kScrimRadius = 0.92;
inline constexpr double kScrimLightCentre = 0.24;
inline constexpr double kScrimLightEdge = 0.08;
inline constexpr double kScrimDarkCentre = 0.26;
inline constexpr double kScrimDarkEdge = 0.14;

// The shadows of the digits and the date: colour, downward offset and blur radius.
struct ShadowLook {
  QRgb color;
  double dy;
  double blur;
};
// The alpha is the first byte of the colour: 0xB8 is about 0.72 and 0x66 is 0.4. These have no
// offset and form a glow around the text, where the dark ones below fall downwards. The first in a
// list is painted lowest.
inline constexpr ShadowLook kLightShadows[] = {{0xB8FFFFFF, 0, 24}, {0x66FFFFFF, 0, 6}};
inline constexpr ShadowLook kDarkShadows[] = {{0x88000000, 4, 28}, {0x55000000, 1, 8}};

// The control row.
inline constexpr double kRowTop = 10;
// Measured from the clock's right edge to the row's right edge, so a wider row grows to the left.
inline constexpr double kRowRight = 12;
inline constexpr double kRowRadius = 18;
inline constexpr double kRowBlurSigma = 14;
inline constexpr double kRowFillAlphaLight = 0.72;
inline constexpr double kRowFillAlphaDark = 0.46;
inline constexpr double kRowBorder = 0.8;
inline constexpr double kRowBorderAlphaLight = 0.65;
inline constexpr double kRowBorderAlphaDark = 0.14;
inline constexpr double kRowPadX = 4;
inline constexpr double kRowPadY = 2;
// Typed as a duration, so it can't be mixed up with the pixel measures around it.
inline constexpr std::chrono::milliseconds kRowFade(180);
inline constexpr RunLook kActionLabel{11, 500, 0.3, 0};
inline constexpr double kActionLabelAlpha = 0.9;
inline constexpr double kActionPadX = 8;
inline constexpr double kActionPadY = 4;
inline constexpr double kActionRadius = 12;
inline constexpr double kActionHoverAlpha = 0.1;
inline constexpr double kIconSize = 14;
inline constexpr double kIconPadX = 6;
inline constexpr double kIconPadY = 4;
inline constexpr double kIconIdleAlpha = 0.82;
inline constexpr double kDividerWidth = 1;
inline constexpr double kDividerHeight = 12;
inline constexpr double kDividerMargin = 2;
inline constexpr double kDividerAlpha = 0.18;

}  // namespace nolvex::HeroClockStyle
