#pragma once
// The seven places of the background picker: what each is called, when it counts as chosen
// and what a tap on it chooses.

#include <QString>
#include <array>
#include <optional>

#include "widgets/share/CardBackground.h"

namespace nolvex {

enum class CardSwatch { luxe, gradient, pattern, glass, japan, photo, transparent };

inline constexpr std::array<CardSwatch, 7> kCardSwatches = {
    CardSwatch::luxe,  CardSwatch::gradient, CardSwatch::pattern,    CardSwatch::glass,
    CardSwatch::japan, CardSwatch::photo,    CardSwatch::transparent};

QString cardSwatchTooltip(CardSwatch swatch, const CardBackground& current);
// True for the place whose kind the current background is.
bool cardSwatchSelected(CardSwatch swatch, const CardBackground& current);
// What a tap chooses; none for the photo, which asks for a file first.
std::optional<CardBackground> cardSwatchChoice(CardSwatch swatch, const CardBackground& current);

}  // namespace nolvex
