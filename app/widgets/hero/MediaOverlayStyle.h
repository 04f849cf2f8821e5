#pragma once
// The media overlay's visual constants in one place: the looks' filters, the dim and buffering
// layers and the sound-only placeholder.

#include <QRgb>

namespace nolvex::MediaOverlayStyle {

// Over every look but imax, so the tiles stay readable.
inline constexpr double kDimOpacity = 0.55;

// While the player waits for data: a lighter dim and a spinner in the middle.
inline constexpr double kBufferingOpacity = 0.35;
inline constexpr int kSpinnerSide = 36;
inline constexpr double kSpinnerStroke = 3;
inline constexpr QRgb kSpinnerColour = qRgba(255, 255, 255, 179);  // white at 70 %

// Shown in place of the picture for sound alone.
inline constexpr QRgb kPlaceholderFill = 0xFF0A0910;
inline constexpr double kPlaceholderIconSize = 64;
inline constexpr double kPlaceholderIconOpacity = 0.24;

// imax: a wide cinema frame, the picture tilted back and enlarged about its bottom centre.
inline constexpr double kImaxAspect = 1.43;
inline constexpr double kImaxPerspective = 0.0006;
inline constexpr double kImaxTiltRadians = 0.08;
inline constexpr double kImaxScale = 1.15;

inline constexpr double kBlurSigma = 20;

// pixelated: the picture at a twentieth of the size, enlarged without smoothing.
inline constexpr int kPixelBlock = 20;

// crt: the screen's bulge as a share of the shorter side, scanlines and the vignette.
inline constexpr double kCrtBulge = 0.04;
inline constexpr int kScanlinePeriod = 3;
inline constexpr double kScanlineOpacity = 0.18;
inline constexpr double kVignetteRadius = 0.9;
inline constexpr double kVignetteCentreOpacity = 0.14;
inline constexpr double kVignetteClearAt = 0.45;
inline constexpr double kVignetteEdgeOpacity = 0.5;

}  // namespace nolvex::MediaOverlayStyle
