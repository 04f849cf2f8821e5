/*
 * Plain compile-time constants, grouped by box, area, zoom, graph drawing and pills.
 * LinkGraphCanvas uses several of them for both painting and hit-testing, so a changed value moves
 * both together.
 */
#pragma once
// The sizes, opacities and timings of the knowledge graph sheet.

namespace nolvex::GraphSheetStyle {

inline constexpr double kBackdropOpacity = 0.45;
inline constexpr int kBoxMaxWidth = 740;
inline constexpr int kBoxMaxHeight = 580;
inline constexpr int kBoxMargin = 20;
inline constexpr double kPanelRadius = 14;
inline constexpr double kShadowOpacity = 0.35;
inline constexpr double kShadowBlur = 32;
inline constexpr double kShadowOffsetY = 10;

inline constexpr int kAreaHeight = 410;
inline constexpr int kFilterHeight = 32;
inline constexpr int kHeaderIconPx = 20;
inline constexpr int kTitlePx = 15;
inline constexpr int kCountPx = 11;
inline constexpr int kFilterTextPx = 13;
inline constexpr int kEmptyTextPx = 13;
inline constexpr double kEmptyLineHeight = 1.5;

// Zoom is a plain factor on content coordinates, 1 being unscaled.
inline constexpr double kMinZoom = 0.65;
inline constexpr double kMaxZoom = 3.0;
// How far the content may be dragged beyond each edge of the area.
inline constexpr double kPanSlack = 120;
// The factor for one wheel notch; notches multiply, so two give 1.15 × 1.15, about 1.32.
inline constexpr double kWheelStep = 1.15;

inline constexpr double kLitEdgeWidth = 1.5;
inline constexpr double kLitEdgeAlpha = 0.60;
inline constexpr double kFaintEdgeWidth = 1;
inline constexpr double kFaintEdgeAlpha = 0.22;
// Applied to the painter as a whole, so it multiplies with a fill's own alpha: an unlinked dot
// ends at 0.65 × 0.22, about 0.14.
inline constexpr double kDimmedOpacity = 0.22;
inline constexpr double kUnlinkedFillAlpha = 0.65;
inline constexpr double kRingWidth = 2;
inline constexpr double kGlowAlpha = 0.50;
inline constexpr double kGlowBlur = 10;
inline constexpr int kHoverGrowMs = 120;
inline constexpr int kLabelPx = 10;
// A multiple of kLabelPx: 10 × 1.2 makes 12 pixels a line.
inline constexpr double kLabelLineHeight = 1.2;
inline constexpr int kLabelLines = 2;

inline constexpr double kPillTintAlpha = 0.16;
inline constexpr double kPillBorderAlpha = 0.50;
inline constexpr int kPillTextPx = 11;
inline constexpr int kPillHeight = 24;
inline constexpr int kPillPadX = 10;

}  // namespace nolvex::GraphSheetStyle
