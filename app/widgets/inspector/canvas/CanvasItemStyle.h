#pragma once
// The look and limits of the views of placed canvas items, in canvas units, as named data.

#include <QSizeF>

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

}  // namespace nolvex::CanvasItemStyle
