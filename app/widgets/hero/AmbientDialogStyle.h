/*
 * Supplies the compile-time sizes, shades and colours that the dialog, its layer and its rows read
 * while laying out and painting. There is no state and no order of calls; a change here reaches
 * each place that uses the name.
 */
#pragma once
// The measures and fixed colours of the ambient scene dialog, in one place.

#include <QRgb>

namespace nolvex::AmbientDialogStyle {

inline constexpr int kCardRadius = 14;
inline constexpr int kCardMostWidth = 440;
inline constexpr int kCardMostHeight = 680;
inline constexpr int kCardMargin = 20;
// Kept free on both sides, so the card reaches its full width of 440 from a window width of 488
// on.
inline constexpr int kWindowInset = 24;
inline constexpr int kTitlePx = 17;
inline constexpr int kBodyPx = 13;
inline constexpr int kCaptionPx = 11;
inline constexpr int kSectionGap = 14;

// The strip's scroll area is made 6 higher than this to fit its bar.
inline constexpr int kStripHeight = 64;
inline constexpr int kStripGap = 8;
inline constexpr int kWideTileWidth = 64;
inline constexpr int kTileSide = 56;
inline constexpr int kTileRadius = 10;
inline constexpr int kRemoveSide = 18;
inline constexpr int kRemoveOverlap = 6;
inline constexpr int kTileCaptionPx = 10;
inline constexpr double kThemeCaptionShade = 0.62;
inline constexpr double kLiquidCaptionShade = 0.55;
// The leading FF in these colours is the alpha byte: fully opaque.
inline constexpr QRgb kThemeFallbackFrom = 0xFF141418;
inline constexpr QRgb kThemeFallbackTo = 0xFF2D2D38;
inline constexpr QRgb kLiquidStops[] = {0xFF0E0E12, 0xFF2B2B34, 0xFF07070A};

inline constexpr int kPillHeight = 36;
inline constexpr int kPillGap = 8;
inline constexpr int kPillChangeMs = 140;
inline constexpr int kToggleHeight = 36;
inline constexpr int kSpinnerSide = 28;

// Scroll areas on the popup surface: see-through, with thin rounded bars in place of the boxed
// default ones.
inline constexpr const char* kScrollSheet =
    "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:horizontal { height: 5px; background: transparent; margin: 0; }"
    "QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }"
    "QScrollBar::handle { background: rgba(255, 255, 255, 70); border-radius: 2px; }"
    "QScrollBar::handle:horizontal { min-width: 24px; }"
    "QScrollBar::handle:vertical { min-height: 24px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

}  // namespace nolvex::AmbientDialogStyle
