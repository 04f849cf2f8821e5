/*
 * Turns a place in the background picker into its tooltip, its selected state and the background a
 * tap yields. All three depend on the current background, because tapping luxe, pattern or glass
 * again gives a new variation instead of the same look. Nothing is stored here; the caller passes
 * the current value in and takes the choice out.
 */
#include "widgets/share/CardBackgroundChoices.h"

#include "widgets/share/LuxeDesigns.h"

namespace nolvex {

QString cardSwatchTooltip(CardSwatch swatch, const CardBackground& current) {
  switch (swatch) {
    case CardSwatch::luxe:
      if (const auto* luxe = std::get_if<CardLuxeBackground>(&current)) {
        return QStringLiteral("Next design — ") + luxeComboAt(luxe->index).palette.name;
      }
      return QStringLiteral("Nolvex signature — the default");
    case CardSwatch::gradient:
      return QStringLiteral("Your theme's own gradient");
    case CardSwatch::pattern:
      return std::holds_alternative<CardPatternBackground>(current)
                 ? QStringLiteral("Shuffle the pattern")
                 : QStringLiteral("Generated pattern");
    case CardSwatch::glass:
      return std::holds_alternative<CardGlassBackground>(current)
                 ? QStringLiteral("Shuffle the glass")
                 : QStringLiteral("Glass — soft, blurred colour");
    case CardSwatch::japan:
      return QStringLiteral("Modern Japan — indigo-to-vermillion dusk");
    case CardSwatch::photo:
      return QStringLiteral("Your own photo");
    case CardSwatch::transparent:
      return QStringLiteral(
          "Transparent — drop it onto a photo or video in Instagram/Snapchat yourself");
  }
  // Reached only by a value outside the enumerators.
  return {};
}

bool cardSwatchSelected(CardSwatch swatch, const CardBackground& current) {
  // Relies on CardSwatch listing its places in the same order as the CardBackground variant lists
  // its types: glass is 3 and CardGlassBackground is alternative 3. Reordering just one of them
  // still compiles but marks the wrong swatch.
  return static_cast<std::size_t>(swatch) == current.index();
}

std::optional<CardBackground> cardSwatchChoice(CardSwatch swatch, const CardBackground& current) {
  switch (swatch) {
    case CardSwatch::luxe:
      // Steps on only while a luxe design is showing: design 0 leads to 1, with a new seed. Coming
      // from another kind starts again at design 0 with seed 0.
      if (const auto* luxe = std::get_if<CardLuxeBackground>(&current)) return luxe->next();
      return CardLuxeBackground{0, 0};
    case CardSwatch::gradient:
      return CardGradientBackground{};
    case CardSwatch::pattern:
      return CardPatternBackground{randomPatternSeed()};
    case CardSwatch::glass:
      return CardGlassBackground{randomPatternSeed()};
    case CardSwatch::japan:
      return CardJapanBackground{};
    case CardSwatch::photo:
      return std::nullopt;
    case CardSwatch::transparent:
      return CardTransparentBackground{};
  }
  return std::nullopt;
}

}  // namespace nolvex
