#pragma once
// The look and limits of the views of placed canvas items, in canvas units, as named data.

#include <QSizeF>
#include <algorithm>

namespace nolvex::CanvasItemStyle {

// Every item view reaches this far beyond its box, for the handles and badges outside it.
inline constexpr double kOverhang = 6;
inline constexpr double kFrameWidth = 1;
inline constexpr double kSelectedFrameWidth = 1.6;

// Round handles outside the corners, the resize grip inside the bottom-right corner.
inline constexpr double kHandle = 18;
inline constexpr double kHandleIcon = 11;
inline constexpr double kGrip = 16;

// Text notes.
inline constexpr double kTextRadius = 6;
inline constexpr double kTextSurfaceOpacity = 0.96;
inline constexpr double kTextMinWidth = 96;
inline constexpr double kTextMaxWidth = 220;
inline constexpr double kTextHandleRow = 16;
inline constexpr double kTextRowIcon = 12;
inline constexpr double kTextRowIconGap = 2;
inline constexpr double kTextPadSide = 8;
inline constexpr double kTextPadBottom = 7;
inline constexpr double kTextCaret = 2;
inline constexpr double kTextBadge = 18;
inline constexpr double kTextBadgeIcon = 11;
inline constexpr int kTextSaveMs = 400;

// Images.
inline constexpr double kImageRadius = 6;
inline constexpr QSizeF kImageMin{56, 42};
inline constexpr QSizeF kImageMax{640, 640};
inline constexpr double kMissingIcon = 18;

// Media cards.
inline constexpr int kPositionSaveMs = 3000;
inline constexpr double kAudioRadius = 10;
inline constexpr double kAudioPadSide = 10;
inline constexpr double kAudioPadTop = 8;
inline constexpr double kAudioButton = 26;
inline constexpr double kAudioButtonGap = 8;
inline constexpr int kAudioPulseMs = 900;
inline constexpr QSizeF kAudioMin{160, 56};
inline constexpr QSizeF kAudioMax{480, 140};
inline constexpr double kVideoRadius = 6;
inline constexpr QSizeF kVideoMin{120, 90};
inline constexpr QSizeF kVideoMax{720, 720};
inline constexpr double kVideoSpinner = 20;
inline constexpr double kVideoSpinnerLine = 2;
inline constexpr int kVideoSpinnerTurnMs = 1000;
inline constexpr double kVideoVeilOpacity = 0.26;
inline constexpr double kVideoPlayIcon = 40;
inline constexpr double kScrubShade = 0.54;
inline constexpr double kScrubPadSide = 8;
inline constexpr double kScrubPadTop = 10;
inline constexpr double kScrubPadBottom = 6;
inline constexpr double kScrubLabelSize = 10;
inline constexpr double kScrubLabelGap = 4;
inline constexpr double kScrubLabelShadowBlur = 3;
inline constexpr double kScrubTrackRow = 14;
inline constexpr double kScrubTrack = 3;
inline constexpr double kScrubTrackRadius = 2;
inline constexpr double kScrubTrackOpacity = 0.24;
inline constexpr double kScrubLoopOpacity = 0.55;
inline constexpr unsigned kScrubLoopAmber = 0xFFFFB300;
inline constexpr double kScrubKnob = 8;

// A box size held between the smallest and the largest of its kind, each side apart.
inline QSizeF clampedBetween(QSizeF size, QSizeF smallest, QSizeF largest) {
  return QSizeF(std::clamp(size.width(), smallest.width(), largest.width()),
                std::clamp(size.height(), smallest.height(), largest.height()));
}

}  // namespace nolvex::CanvasItemStyle
