#pragma once
// The colours and measures of a board card: its fill, ink and edge by the card colour, and the
// sizes every card, section and chrome is drawn with.

#include <QColor>
#include <QRgb>
#include <optional>

#include "data/tables/BoardItems.h"

namespace nolvex {

struct TarpinColors;

struct BoardCardMetrics {
  static constexpr double kCardRadius = 12;
  static constexpr double kSectionRadius = 14;
  static constexpr double kSectionEdgeWidth = 1.4;
  static constexpr double kSectionFillAlpha = 0.08;
  static constexpr double kSectionEdgeAlpha = 0.40;
  // Room around the card for its shadow, on every side.
  static constexpr int kShadowMargin = 14;
  static constexpr double kShadowAlphaLight = 0.08;
  static constexpr double kShadowAlphaDark = 0.30;
  static constexpr double kShadowOffsetY = 3;
  static constexpr int kShadowLayers = 6;
  static constexpr double kPadding = 12;

  static constexpr double kTitlePx = 12;
  static constexpr double kDetailPx = 10;
  static constexpr double kMissingPx = 11;
  static constexpr double kNotePx = 12;
  static constexpr double kNoteLineHeight = 1.35;
  static constexpr double kSectionLabelPx = 13;
  static constexpr int kSectionFieldWidth = 220;

  static constexpr double kLinkBadge = 28;
  static constexpr double kLinkBadgeRadius = 8;
  static constexpr double kLinkIcon = 16;
  static constexpr double kLinkBadgeAlpha = 0.12;
  static constexpr double kTaskStripe = 3.5;
  static constexpr double kTaskDetailGap = 4;
  static constexpr double kAudioIcon = 20;
  static constexpr double kFileIcon = 18;
  static constexpr double kBubbleIcon = 14;
  static constexpr double kBubbleInset = 6;
  static constexpr double kPictureIcon = 28;
  // Pictures are decoded at this width whatever the card's size.
  static constexpr int kPictureDecodeWidth = 720;

  static constexpr QRgb kDarkInk = 0xFF1A1715;
  static constexpr QRgb kLightInk = 0xFFFAF7F2;
  static constexpr double kDarkInkMutedAlpha = 0.58;
  static constexpr double kLightInkMutedAlpha = 0.68;
  static constexpr double kInkLuminanceSplit = 0.45;
  static constexpr double kEdgeLuminanceSplit = 0.5;
  static constexpr double kEdgeDarken = -0.14;
  static constexpr double kEdgeLighten = 0.12;
  static constexpr QRgb kCommentLight = 0xFFFFF3C4;
  static constexpr QRgb kCommentDark = 0xFF5C532D;
};

// The card's colour: its own, else a comment's pale yellow (or olive in a dark theme), else none.
std::optional<QRgb> boardCardColour(const BoardItem& item, const TarpinColors& colors);
// Ink readable on the card colour: the theme's text without a colour, else dark or light ink by
// the colour's WCAG relative luminance.
QColor boardInkOn(std::optional<QRgb> card, const TarpinColors& colors);
// The quieter ink for hints and second lines.
QColor boardMutedInkOn(std::optional<QRgb> card, const TarpinColors& colors);
// The edge of a coloured card: its HSL lightness 0.14 lower on a light colour, 0.12 higher on a
// dark one.
QColor boardEdgeFor(QRgb card);

}  // namespace nolvex
