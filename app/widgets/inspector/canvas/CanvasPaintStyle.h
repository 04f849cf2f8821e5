#pragma once
// The look of the drawing canvas as named data: paper, artboards, arrows, the card and the pane.

namespace nolvex::CanvasPaintStyle {

// Arrow heads: two open wings off the shaft.
inline constexpr double kArrowWingMin = 8;
inline constexpr double kArrowWingPerWidth = 3.2;
inline constexpr double kArrowWingAngle = 0.42;
inline constexpr double kArrowMinShaft = 1;

// Paper, in view pixels at zoom 1.
inline constexpr double kRuleSpacing = 26;
inline constexpr double kRuleSpacingMin = 10;
inline constexpr double kRuleSpacingMax = 120;
inline constexpr double kDotStep = 28;
inline constexpr double kDotStepMin = 10;
inline constexpr double kDotStepMax = 260;
inline constexpr double kDotRadius = 1.05;
inline constexpr double kDotRadiusMin = 0.6;
inline constexpr double kDotRadiusMax = 1.6;
// Opacities of the dots (third text colour) and rules (border colour).
inline constexpr double kLiveDotOpacity = 0.18;
inline constexpr double kLiveRuleOpacity = 0.65;
inline constexpr double kCardDotOpacity = 0.15;
inline constexpr double kCardRuleOpacity = 0.50;
inline constexpr double kCardPaperZoom = 0.65;

// Artboards, in canvas units.
inline constexpr double kArtboardGrid = 24;
inline constexpr double kArtboardBorder = 1.5;
inline constexpr double kArtboardLabelSize = 13;
inline constexpr double kArtboardLabelGap = 6;
inline constexpr double kArtboardGridOpacity = 0.16;
inline constexpr double kArtboardBorderOpacity = 0.55;

// How far the surface and the card tone the background towards the raised colour.
inline constexpr double kSurfaceTone = 0.28;
inline constexpr double kCardTone = 0.32;

// The miniature.
inline constexpr double kPictureDecodeWidth = 480;
inline constexpr double kPictureRadius = 4;
inline constexpr double kPictureIconSize = 16;
inline constexpr double kMiniatureTextWrap = 220;

// The collapsed card.
inline constexpr double kCardWidth = 150;
inline constexpr double kCardHeight = 96;
inline constexpr double kCardRadius = 10;
inline constexpr double kCardMarginSide = 7;
inline constexpr double kCardMarginBottom = 20;
inline constexpr double kCardButton = 22;
inline constexpr double kCardIcon = 14;
inline constexpr double kCardCaptionSize = 10;
inline constexpr double kCardEmptyIcon = 22;

// The full-screen surface: hint, zoom badge and the pane's label and button.
inline constexpr double kHintIconCircle = 44;
inline constexpr double kHintIcon = 22;
inline constexpr double kHintTitleSize = 14;
inline constexpr double kHintLineSize = 12;
inline constexpr double kBadgeHeight = 24;
inline constexpr double kBadgeMargin = 12;
inline constexpr double kBadgeTextSize = 11;
inline constexpr double kPaneLabelSize = 12;
inline constexpr double kPaneLabelMaxWidth = 260;
inline constexpr double kPaneInset = 12;

}  // namespace nolvex::CanvasPaintStyle
