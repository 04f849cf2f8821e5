/*
 * Gives the sign-in widgets one set of compile-time constants, which inline constexpr lets several
 * sources include without a separate definition. Radii and the ring stroke are double, the other
 * lengths int.
 */
#pragma once
// The measures of the sign-in card and its forms, in logical pixels.

#include <QRgb>

namespace nolvex::SignInStyle {

// QRgb is laid out as 0xAARRGGBB, so the leading 0x9E is the alpha: 158 / 255 is about 0.62.
inline constexpr QRgb kScrim = 0x9E000000;  // black at 62 %
inline constexpr int kWindowMargin = 20;
inline constexpr int kCardMaxWidth = 400;
inline constexpr double kCardRadius = 18;
inline constexpr int kCardPadX = 24;
inline constexpr int kCardPadY = 22;
inline constexpr int kShadowBlur = 32;
inline constexpr int kShadowOffsetY = 8;
inline constexpr int kShadowAlpha = 90;

inline constexpr int kTitlePx = 17;
inline constexpr int kCloseIconPx = 18;
inline constexpr int kBodyPx = 12;
inline constexpr int kStepTextPx = 13;
inline constexpr int kSmallPx = 11;
inline constexpr int kFieldPx = 14;
inline constexpr int kButtonPx = 14;
inline constexpr int kButtonHeight = 42;
inline constexpr double kButtonRadius = 12;
inline constexpr int kRingSide = 16;
inline constexpr double kRingStroke = 2;
inline constexpr int kGoogleMarkSide = 16;

inline constexpr int kIconSide = 56;
inline constexpr double kIconRadius = 14;
inline constexpr int kIconAbove = 10;
inline constexpr int kIconBelow = 16;

inline constexpr int kCodeLength = 6;
// Whole seconds, so a QTimer interval, which is in milliseconds, needs 60 * 1000 = 60000.
inline constexpr int kResendWaitSeconds = 60;
inline constexpr int kVerificationPollSeconds = 5;
inline constexpr int kMinPasswordLength = 8;

}  // namespace nolvex::SignInStyle
