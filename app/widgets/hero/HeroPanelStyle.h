#pragma once
// The dashboard panel's visual constants in one place: the content insets, edge strips, dock
// handle, dock slide, panel buttons, fades, sheen and the glass picture.

#include <chrono>

namespace nolvex::HeroPanelStyle {

// The tile canvas's scroll area inside the panel; the top leaves room for the buttons.
inline constexpr int kCanvasInsetSide = 16;
inline constexpr int kCanvasInsetBottom = 16;
inline constexpr int kCanvasInsetTop = 52;

inline constexpr int kEdgeStripHeight = 14;

// The strip that opens the dock, and the bar drawn in its middle.
inline constexpr int kHandleHeight = 18;
inline constexpr double kHandleBarWidth = 46;
inline constexpr double kHandleBarHeight = 4;
inline constexpr double kHandleBarRadius = 2;
inline constexpr double kHandleBarOpacity = 0.28;

// The dock above the bottom edge, sliding in from below.
inline constexpr int kDockBottomGap = 8;
inline constexpr double kDockHiddenOffset = 1.05;
inline constexpr std::chrono::milliseconds kDockSlide{260};

// The row of panel buttons at the top right.
inline constexpr int kButtonsTop = 12;
inline constexpr int kButtonsRight = 12;
inline constexpr int kButtonGap = 6;
inline constexpr double kButtonIconSize = 15;
inline constexpr double kButtonFillOpacity = 0.22;
inline constexpr double kButtonRadius = 8;
inline constexpr int kButtonInset = 6;
inline constexpr std::chrono::milliseconds kButtonsFade{200};
// How far around the row the pointer reveals it.
inline constexpr int kButtonsHoverReach = 12;

// Layer 7 fading under the clock, and the clock layer's cross-fade.
inline constexpr std::chrono::milliseconds kContentFade{320};
inline constexpr std::chrono::milliseconds kClockFade{360};

// The game hub's inset on every side.
inline constexpr int kHubInset = 8;

// The sheen: one turn every 14 s, two white glows.
inline constexpr std::chrono::milliseconds kSheenPeriod{14000};
inline constexpr double kSheenReachX = 1.1;
inline constexpr double kSheenReachY = 0.8;
inline constexpr double kSheenRadius = 0.7;
inline constexpr double kSheenOpacity = 0.05;
inline constexpr double kSheenSecondRadius = 0.55;
inline constexpr double kSheenSecondOpacity = 0.035;
inline constexpr int kSheenFps = 30;

// A hue shift this small (degrees) leaves the backdrop as it is.
inline constexpr double kHueShiftThreshold = 1.0;

// The glass picture: what lies under the tiles at a quarter of the panel's size, blurred for the
// tiles' σ and again for the dock's.
inline constexpr double kGlassScale = 0.25;
inline constexpr double kTileGlassSigma = 6;
inline constexpr double kDockGlassSigma = 14;
inline constexpr int kGlassFps = 30;

}  // namespace nolvex::HeroPanelStyle
