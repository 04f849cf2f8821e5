#pragma once
// The voice note section's visual constants, in one place.

namespace nolvex::VoiceNoteStyle {

inline constexpr int kRowSpacing = 6;
inline constexpr int kGroupGap = 8;
inline constexpr int kBarGap = 6;

// The round icon buttons.
inline constexpr int kButtonSide = 32;
inline constexpr int kButtonIconSize = 18;
inline constexpr double kButtonFillAlpha = 0.10;
inline constexpr double kButtonActiveFillAlpha = 0.24;
inline constexpr double kButtonBorderAlpha = 0.30;
inline constexpr double kButtonActiveBorderAlpha = 0.60;
inline constexpr double kButtonHoverBoost = 0.06;
inline constexpr double kButtonDisabledAlpha = 0.4;
inline constexpr int kTooltipWaitMs = 400;

// The recording dot: a small circle pulsing between two opacities.
inline constexpr int kDotSide = 10;
inline constexpr double kDotLowOpacity = 0.35;
inline constexpr int kDotHalfPeriodMs = 900;

// Texts.
inline constexpr int kTimeTextSize = 13;
inline constexpr int kHintTextSize = 11;
inline constexpr int kRecordedTextSize = 11;

// The progress bar.
inline constexpr int kBarHeight = 3;
inline constexpr double kBarTrackAlpha = 0.5;

inline constexpr int kRecordingTickMs = 1000;
inline constexpr int kMessageMs = 4000;

}  // namespace nolvex::VoiceNoteStyle
