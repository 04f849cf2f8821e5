/*
 * Derives a card's ink and edge from its fill, so they need not be stored. boardCardColour picks
 * the fill, and its optional result feeds the two ink functions, where empty means the theme's own
 * text colours. Both use the same luminance split, which keeps main and muted ink on the same
 * side.
 */
#include "widgets/board/BoardCardLook.h"

#include <algorithm>

#include "models/board/BoardItemKind.h"
#include "models/board/BoardItemX.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"

namespace nolvex {

using M = BoardCardMetrics;

std::optional<QRgb> boardCardColour(const BoardItem& item, const TarpinColors& colors) {
  if (item.colorValue) return static_cast<QRgb>(*item.colorValue);
  if (BoardItemX::itemKind(item) == BoardItemKind::comment) {
    return colors.isDark() ? M::kCommentDark : M::kCommentLight;
  }
  return std::nullopt;
}

QColor boardInkOn(std::optional<QRgb> card, const TarpinColors& colors) {
  if (!card) return QColor::fromRgba(colors.text);
  return QColor::fromRgba(relativeLuminance(*card) > M::kInkLuminanceSplit ? M::kDarkInk
                                                                           : M::kLightInk);
}

QColor boardMutedInkOn(std::optional<QRgb> card, const TarpinColors& colors) {
  if (!card) return QColor::fromRgba(colors.textMuted);
  if (relativeLuminance(*card) > M::kInkLuminanceSplit) {
    return withAlphaF(M::kDarkInk, M::kDarkInkMutedAlpha);
  }
  return withAlphaF(M::kLightInk, M::kLightInkMutedAlpha);
}

// Luminance picks the direction, but the shift is applied to HSL lightness. Pure yellow has
// lightness 0.5 yet a luminance of about 0.93, so it darkens to 0.36; black rises from 0 to 0.12.
// Greys carry hue -1, which fromHslF accepts.
QColor boardEdgeFor(QRgb card) {
  const QColor hsl = QColor::fromRgba(card).toHsl();
  const double shift =
      relativeLuminance(card) > M::kEdgeLuminanceSplit ? M::kEdgeDarken : M::kEdgeLighten;
  const double lightness = std::clamp(hsl.lightnessF() + shift, 0.0, 1.0);
  return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF()).toRgb();
}

}  // namespace nolvex
