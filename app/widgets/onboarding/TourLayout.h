#pragma once
// Where the tour's spotlight hole and card go in a window, as pure geometry.

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace nolvex {

// Clamps value to [low, high]; when the sizes leave low above high, low wins (a short window
// keeps the card at its top margin instead of an undefined result).
double clampLowWins(double value, double low, double high);

// The hole around a target: grown by 8 on every side and cut at the window's edges; none when
// there is no target or nothing of it is left.
std::optional<QRectF> tourHoleFor(const std::optional<QRectF>& target, QSizeF window);

enum class CardPlacement { centred, beside, spanning };

struct CardPlace {
  CardPlacement placement;
  double left;
  double top;
  double width;
};

// The card's place for a hole (none: centred) in a window; cardHeight is the card's own height,
// used where it is centred or stands on the bottom edge.
CardPlace placeCard(const std::optional<QRectF>& hole, QSizeF window, double cardHeight);

}  // namespace nolvex
