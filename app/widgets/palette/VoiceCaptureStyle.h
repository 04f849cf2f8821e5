#pragma once
// The voice capture sheet's visual constants, in one place.

namespace nolvex::VoiceCaptureStyle {

// The microphone badge.
inline constexpr int kPulseSide = 46;
inline constexpr double kPulseFillAlpha = 0.18;
inline constexpr double kPulseBorderAlpha = 0.60;
inline constexpr double kPulseBorderWidth = 2;
inline constexpr int kPulseIconSize = 22;
inline constexpr double kPulseSmallest = 0.92;
inline constexpr double kPulseLargest = 1.06;
inline constexpr int kPulseHalfPeriodMs = 1100;

inline constexpr int kPaddingH = 16;
inline constexpr int kPaddingV = 16;
inline constexpr int kRowSpacing = 14;
inline constexpr int kTitleSize = 17;
inline constexpr int kStatusSize = 13;
inline constexpr int kStatusLines = 2;
inline constexpr int kElapsedSize = 22;
inline constexpr int kButtonSpacing = 10;
inline constexpr int kButtonHeight = 38;
inline constexpr int kButtonRadius = 10;
inline constexpr int kButtonTextSize = 13;
inline constexpr int kStopIconSize = 18;

inline constexpr int kTickMs = 1000;
// A clip shorter than this (the ticker has not run once) makes no task.
inline constexpr int kShortestClipMs = 1000;
// The timeline is centred this long after the new task's start.
inline constexpr int kCentreAfterStartSecs = 15 * 60;

}  // namespace nolvex::VoiceCaptureStyle
