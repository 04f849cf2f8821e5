#pragma once
// The sizes, fonts and opacities of the gallery's tiles.

#include <QFont>

namespace nolvex::GalleryStyle {

inline constexpr double kTileRadius = 8;
inline constexpr double kBorderWidth = 1;
inline constexpr double kSelectedBorderWidth = 2;
inline constexpr double kBandHeight = 46;
inline constexpr double kBandRadius = 7;
inline constexpr double kBandOpacity = 0.85;
inline constexpr int kIconSize = 22;
inline constexpr double kTextMarginX = 9;
inline constexpr double kTextMarginY = 8;
inline constexpr int kTitleSize = 13;
inline constexpr double kTitleLineHeight = 1.25;
inline constexpr int kTitleLines = 2;
inline constexpr int kStateSize = 10;
inline constexpr double kStateLetterSpacing = 0.3;
inline constexpr int kEmptySize = 13;
// The ink of a tapped tile: an accent wash that fades out.
inline constexpr int kInkMs = 200;
inline constexpr double kInkOpacity = 0.16;
inline constexpr double kHoverOpacity = 0.06;

// The tiles' painted fonts, at their size as shown (the small-text lift in force).
QFont titleFont();
QFont stateFont();
// The height of a title line as shown.
double titleLine();
QFont iconFont();
// For the widget that says the gallery is empty: the lift of widgets' fonts reaches it.
QFont emptyFont();

}  // namespace nolvex::GalleryStyle
