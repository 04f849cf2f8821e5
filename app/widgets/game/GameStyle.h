/*
 * Holds the values as inline constants, so several source files can include them without clashing
 * definitions. The types do not tell the units apart: some numbers are shares of a lane, block or
 * board width, some are track units, and others are pixels, milliseconds or opacities from 0 to 1.
 */
#pragma once
// The look of the mini-games in one place: colours, sizes and timings of the boards, the covers
// and the hub.

#include <QRgb>

namespace nolvex::game_style {

// The game canvas under either board.
inline constexpr double kCanvasShade = 0.18;

// Dodge Work board.
inline constexpr double kBlockSideOfLane = 0.68;
// In track units from the right edge, not pixels: on a board 600 wide the zone's centre is at x =
// 70.
inline constexpr double kHitZoneCentre = 530;
// To each side of the centre, so the zone covers track units 504 to 556.
inline constexpr double kHitZoneHalfWidth = 26;
inline constexpr double kDividerOpacity = 0.07;
inline constexpr double kHitZoneOpacity = 0.07;
// A share of the block's shorter side, so corners scale with the block.
inline constexpr double kBlockCornerOfSide = 0.24;
inline constexpr double kBlockLightMix = 0.36;
inline constexpr double kBlockDarkMix = 0.30;
inline constexpr double kBlockMiddleStop = 0.55;
inline constexpr double kBlockGlossHeight = 0.38;
inline constexpr double kBlockGlossOpacity = 0.16;
inline constexpr double kBlockRimWidth = 1.2;
inline constexpr double kBlockRimOpacity = 0.34;
// Packed as alpha, red, green, blue; the leading FF is full opacity.
inline constexpr QRgb kBurstGood = 0xFF6BCB77;
inline constexpr QRgb kBurstBad = 0xFFFF5C7A;
inline constexpr double kBurstRingOpacity = 0.75;
inline constexpr double kBurstCoreOpacity = 0.28;

// Dodge Work view.
inline constexpr double kBunnyLeftOfWidth = 0.1;
inline constexpr double kSmallestBunny = 28;
// Together with the lower bound this clamps the lane height: a lane of 120 gives a bunny of 90, a
// lane of 20 one of 28.
inline constexpr double kLargestBunny = 90;
inline constexpr int kLaneMoveMs = 110;
inline constexpr QRgb kHeartRed = 0xFFFF5C7A;
inline constexpr double kEmptyHeartOpacity = 0.35;
inline constexpr double kHeartGap = 2;
inline constexpr double kPausedShade = 0.55;
inline constexpr double kOverShade = 0.74;
inline constexpr QRgb kGold = 0xFFFFD93D;

// Bubble Pop board.
inline constexpr QRgb kPopSkyTop = 0xFF151A2E;
inline constexpr QRgb kPopSkyMiddle = 0xFF1D1730;
inline constexpr QRgb kPopSkyBottom = 0xFF0E1322;
inline constexpr int kPopGlowCount = 7;
inline constexpr QRgb kGoldenBubble = 0xFFFFD36B;
inline constexpr QRgb kGoldenLabel = 0xFFFFE08A;

// Hub.
inline constexpr double kHubInset = 8;
inline constexpr double kHubRadius = 14;
inline constexpr QRgb kHubTop = 0xFF14121C;
inline constexpr QRgb kHubBottom = 0xFF0B0A10;
inline constexpr double kGameCardWidth = 190;
inline constexpr double kGameCardRadius = 14;
inline constexpr double kGameCardGap = 10;
inline constexpr double kGameCardGlowBlur = 18;
inline constexpr int kHudScoreSize = 40;
inline constexpr double kHudHeartSize = 26;
inline constexpr int kCardHighlightMs = 160;
inline constexpr int kComboFadeMs = 200;
inline constexpr double kHudHeaderHeight = 40;
inline constexpr QRgb kPopAccent = 0xFF9AD8FF;
inline constexpr QRgb kDodgeAccent = 0xFFFF8A65;

}  // namespace nolvex::game_style
