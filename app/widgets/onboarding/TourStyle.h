#pragma once
// Visual constants of the tour overlay: the dark layer, the spotlight, the card and its motion.

#include <QRgb>

namespace nolvex::TourStyle {

inline constexpr QRgb kScrim = 0xB8070910;
inline constexpr double kHoleGrowth = 8;
inline constexpr double kHoleRadius = 14;
// A hole narrower or lower than this is painted as none.
inline constexpr double kHoleMinSide = 4;
inline constexpr double kGlowWidth = 8;
inline constexpr double kGlowAlpha = 0.25;
inline constexpr double kGlowSigma = 6;
inline constexpr double kRingWidth = 2;
inline constexpr int kHoleMoveMs = 320;

inline constexpr double kCardWidth = 360;
inline constexpr double kCentredCardWidth = 420;
inline constexpr double kCardMargin = 16;
inline constexpr double kCardGap = 14;
inline constexpr double kCardOverlap = 24;
// The height the card is reckoned to need when it is placed beside a hole.
inline constexpr double kReckonedCardHeight = 330;
inline constexpr double kNarrowWindow = 600;
inline constexpr double kNarrowBottomGap = 20;
inline constexpr int kCardMoveMs = 320;
inline constexpr int kCardEntranceMs = 260;
inline constexpr double kCardEntranceRise = 10;
inline constexpr int kDotsShiftMs = 220;

}  // namespace nolvex::TourStyle
