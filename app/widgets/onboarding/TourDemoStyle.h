#pragma once
// Visual constants of the tour demos: the loop, the fixed scene colours and the shared marks.

#include <QRgb>

namespace nolvex::TourDemoStyle {

inline constexpr double kLoopMs = 3600;
inline constexpr int kFramesPerSecond = 30;
// The frame shown when motion is off; the fading envelope is 1 there.
inline constexpr double kStillT = 0.72;
inline constexpr double kFadeSpan = 0.06;
inline constexpr double kCornerRadius = 12;

// Scene colours that do not follow the theme.
inline constexpr QRgb kBlue = 0xFF5B7FD1;
inline constexpr QRgb kGreen = 0xFF4F9E7B;
inline constexpr QRgb kAmber = 0xFFD2A24C;
inline constexpr QRgb kPink = 0xFFC8698A;
inline constexpr QRgb kPaper = 0xFFFFFBF2;
inline constexpr QRgb kPageInk = 0xFF2A2430;

// Ink on light and on dark colours, split at this relative luminance.
inline constexpr QRgb kInkOnLight = 0xFF141118;
inline constexpr QRgb kInkOnDark = 0xFFFAF7F2;
inline constexpr double kInkLuminanceSplit = 0.45;

inline constexpr double kGridAlpha = 0.28;
inline constexpr double kBlockRadius = 7;
inline constexpr double kBlockFillAlpha = 0.85;
inline constexpr double kBlockEdgeAlpha = 0.22;
inline constexpr double kBlockLabelMinWidth = 38;
inline constexpr double kBlockMinWidth = 2;
inline constexpr double kTextMaxWidth = 400;
inline constexpr int kTextWeight = 500;
inline constexpr double kPointerPressRadius = 12;
inline constexpr double kPointerPressAlpha = 0.3;
inline constexpr QRgb kPointerEdge = 0xFF15131A;
inline constexpr double kPointerEdgeWidth = 1.2;

}  // namespace nolvex::TourDemoStyle
